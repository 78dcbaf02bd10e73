#pragma once
// The HUD scene with the double-money button, the return window and the prestige window on it, on the
// rig's manual clock and in-memory save.
#include "engine/store/KeyValueStore.h"
#include "game/bonus/DoubleMoney.h"
#include "game/bonus/GameAdsManager.h"
#include "game/bonus/ReturnReward.h"
#include "game/bonus/TimeBonusHud.h"
#include "game/core/MoneyConvertor.h"
#include "game/core/Prestige.h"
#include "game/hud/HudTestFixture.h"

class TimeBonusTest : public HudTest {
protected:
    static constexpr int kTimeScene = 8;
    Runtime2XManager* doubleMoney = nullptr;
    ReturnRewardManager* returnReward = nullptr;
    PrestigeManager* prestige = nullptr;

    void SetUp() override {
        const GameContent content = rig.content;
        rig.engine.RegisterScene(kTimeScene, "TimeBonuses", [content](Scene& s) {
            BuildHudScene(s, content);
            BuildTimeBonuses(s, s.FindComponent<GameCore>(), content);
        });
        rig.StartGame(kTimeScene);
        Refresh();
    }
    void Refresh() {
        core = GameCore::instance;
        ASSERT_NE(core, nullptr);
        level = core->levelManager;
        doubleMoney = core->runtime2xMoney;
        returnReward = core->returnReward;
        prestige = rig.scene().FindComponent<PrestigeManager>();
        ASSERT_NE(doubleMoney, nullptr);
        ASSERT_NE(returnReward, nullptr);
        ASSERT_NE(prestige, nullptr);
    }
    // Quits and starts the scene again on the same save, `away` seconds of the clock later.
    void RestartAfter(double away) {
        rig.engine.Shutdown();
        rig.clock.AdvanceSeconds(away);
        rig.engine.LoadScene(kTimeScene);
        rig.Frames(1);
        Refresh();
    }
    // The app in the background for `away` seconds of the clock, then one frame in front again.
    void AwayInBackground(double away) {
        rig.engine.SetFocus(false);
        rig.clock.AdvanceSeconds(away);
        rig.engine.SetFocus(true);
        rig.Frames(1);
    }
    void Take(GameAdsManager::Reward kind) {
        ASSERT_NE(GameAdsManager::instance, nullptr);
        GameAdsManager::instance->ShowRewardVideo(kind);
    }
    std::string NowText() const { return std::to_string(rig.clock.NowTicks()); }
};
