#pragma once
// The game scene's core, level manager, attributes and HUD as the game builds them, without the world
// (no shark eating into the wallets while a test counts coins). Thresholds and prices are the test's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectPool.h"
#include "engine/ui/Text.h"
#include "game/GameTestRig.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/ui/Hud.h"

// Keeps the lines logged while it lives.
struct LogCapture {
    std::vector<std::string> lines;
    Log::Sink previous;
    LogCapture() {
        previous = Log::SetSink([this](LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { Log::SetSink(previous); }
    bool Has(const std::string& part) const {
        for (const std::string& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
};

class HudTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    LevelManager* level = nullptr;

    void SetUp() override { Start(); }
    // Coins still flying are credited on quit, which saves: quit while the rig's store still exists
    // (the rig's engine outlives its store).
    void TearDown() override { rig.engine.Shutdown(); }
    static constexpr int kHudScene = 7;
    static void BuildHudScene(Scene& scene, const GameContent& content) {
        GameObject* coreObject = scene.CreateObject("GameCore");
        auto* core = coreObject->AddComponent<GameCore>();
        core->multiMoney = content.multiMoney;
        auto* level = coreObject->AddComponent<LevelManager>();
        level->defaultScoreAmount = content.defaultScoreAmount;
        level->scoreAddPerLvl = content.scoreAddPerLvl;
        core->levelManager = level;
        GameAttribute** slots[3] = {&core->sizeAttribute, &core->speedAttribute, &core->strengthAttribute};
        for (size_t i = 0; i < 3 && i < content.attributes.size(); i++) {
            auto* a = scene.CreateObject(content.attributes[i].name + "Attribute", coreObject)->AddComponent<GameAttribute>();
            a->attributeName = content.attributes[i].name;
            a->priceCurve = content.attributes[i].priceCurve;
            *slots[i] = a;
        }
        BuildHud(scene, core);
    }
    void Start() {
        const GameContent content = rig.content;
        rig.engine.RegisterScene(kHudScene, "Hud", [content](Scene& s) { BuildHudScene(s, content); });
        rig.StartGame(kHudScene);
        core = GameCore::instance;
        ASSERT_NE(core, nullptr);
        level = core->levelManager;
        ASSERT_NE(level, nullptr);
    }
    // Every attribute's next price is flat at its own value.
    void SetPrices(float size, float speed, float strength) {
        core->sizeAttribute->priceCurve = Curve::Linear(0, size, 1, size);
        core->speedAttribute->priceCurve = Curve::Linear(0, speed, 1, speed);
        core->strengthAttribute->priceCurve = Curve::Linear(0, strength, 1, strength);
        for (GameAttribute* a : {core->sizeAttribute, core->speedAttribute, core->strengthAttribute}) a->UpdateStats();
    }
    ObjectPool& pool() { return rig.scene().System<ObjectPool>(); }
    template <typename T>
    std::vector<T*> Live() {
        std::vector<T*> out;
        for (T* c : rig.scene().FindComponents<T>())
            if (c->gameObject->activeInHierarchy()) out.push_back(c);
        return out;
    }
    std::string TextOf(const std::string& widget) {
        GameObject* o = rig.scene().System<UiSystem>().Find(widget);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->PlainText() : "<no text " + widget + ">";
    }
};
