#include "game/scenes/GameScenes.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "game/audio/AudioRig.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/ui/Palette.h"
#include "game/ui/WalletText.h"

void RegisterGameScenes(Engine& engine, const GameContent& content) {
    engine.RegisterScene(kStartupScene, "Startup", [content](Scene& s) { BuildStartupScene(s, content); });
    engine.RegisterScene(kGameScene, "Game", [content](Scene& s) { BuildGameScene(s, content); });
}

namespace {
// A rounded plate at the top of the screen with an icon dot and a counter text.
Text* CounterPlate(GameObject* canvas, const std::string& name, float x, glm::vec4 iconColor) {
    Image* plate = UiBuild::Panel(canvas, name + "Plate", {0, 0}, {0, 0}, Palette::kHudPlate, {x, 70}, {330, 110}, 55);
    plate->rectTransform()->pivot = {0, 0};
    Image* icon = UiBuild::Panel(plate->gameObject, name + "Icon", {0, 0.5f}, {0, 0.5f}, iconColor, {55, 0}, {80, 80}, 40);
    (void)icon;
    RectTransform* slot = UiBuild::Rect(plate->gameObject, name + "Slot", {0, 0}, {1, 1}, {50, 0}, {-110, 0});
    return UiBuild::Label(slot->gameObject, name, "0", 60, Palette::kWhite);
}
}  // namespace

void BuildGameScene(Scene& scene, const GameContent& content) {
    // The game core wakes first: everything else reaches it through its instance.
    GameObject* coreObject = scene.CreateObject("GameCore");
    auto* core = coreObject->AddComponent<GameCore>();
    core->multiMoney = content.multiMoney;

    auto* level = coreObject->AddComponent<LevelManager>();
    level->defaultScoreAmount = content.defaultScoreAmount;
    level->scoreAddPerLvl = content.scoreAddPerLvl;
    core->levelManager = level;

    GameAttribute* attributes[3];
    for (size_t i = 0; i < 3; i++) {
        GameObject* o = scene.CreateObject(content.attributes[i].name + "Attribute", coreObject);
        attributes[i] = o->AddComponent<GameAttribute>();
        attributes[i]->attributeName = content.attributes[i].name;
        attributes[i]->priceCurve = content.attributes[i].priceCurve;
    }
    core->sizeAttribute = attributes[0];
    core->speedAttribute = attributes[1];
    core->strengthAttribute = attributes[2];

    BuildAudioRig(*scene.CreateObject("Audio"));

    Canvas* canvas = UiBuild::MakeCanvas(scene, "MainCanvas");
    core->mainCanvas = canvas->gameObject;
    auto* coins = canvas->gameObject->AddComponent<WalletText>();
    coins->text = CounterPlate(canvas->gameObject, "CoinCounter", 40, Palette::kCoin);
    auto* gems = canvas->gameObject->AddComponent<WalletText>();
    gems->wallet = WalletText::Wallet::Gems;
    gems->text = CounterPlate(canvas->gameObject, "GemCounter", 400, Palette::kGem);
}
