/*
 * Gives each popup test a running game and raw pointers to the scene objects it drives. Setup
 * starts the game, clears the sea and only then looks the objects up, with fatal asserts that end
 * the test before a null pointer is used. The sharknado multiplier is a shared global, so it is
 * saved at the start and put back in teardown.
 */
#pragma once
// The game scene with an empty sea and its bonus popups, sharknado meter and tornado at hand.
#include <gtest/gtest.h>

#include "game/bonus/BonusTestRig.h"
#include "game/bonus/PopupBonusManager.h"
#include "game/bonus/SharknadoUI.h"
#include "game/bonus/SharknadoVortex.h"
#include "game/bonus/SnakenadoUI.h"
#include "game/bonus/VIPBonusController.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameCore.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"

class BonusPopupTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    PopupBonusManager* rotation = nullptr;
    VIPBonusController* vip = nullptr;
    SnakenadoUI* offer = nullptr;
    SharknadoUI* meter = nullptr;
    PlayerController* player = nullptr;
    SharknadoVortex* vortex = nullptr;
    float multiplier = 1;

    void SetUp() override {
        // Read before the first assert: googletest runs TearDown even when SetUp fails fatally,
        // and it writes this value back.
        multiplier = GameOptions::defaultproperties.Sharknado_multiplier;
        rig.StartGame(kGameScene);
        rig.Frames(2);
        ClearTheSea(rig);
        core = GameCore::instance;
        ASSERT_NE(core, nullptr);
        rotation = rig.scene().FindComponent<PopupBonusManager>();
        vip = core->vipBonusController;
        offer = core->sharknadoUI;
        meter = rig.scene().FindComponent<SharknadoUI>();
        player = core->playerController;
        ASSERT_TRUE(rotation && vip && offer && meter && player && player->sharkNadoParent);
        vortex = player->sharkNadoParent->GetComponent<SharknadoVortex>();
        ASSERT_NE(vortex, nullptr);
    }
    void TearDown() override { GameOptions::defaultproperties.Sharknado_multiplier = multiplier; }

    // The meter filled by as many eaten prey as it needs, and its button pressed.
    void StartFromTheMeter() {
        // The cap of 200 keeps a meter that never fills from looping forever.
        for (int i = 0; i < 200 && !meter->Full(); i++) player->sharkMouth->OnSharkEatedFood.Invoke();
        rig.Frames(1);
        // A failed assert in here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(rig.Tap("SharknadoMeterButton"));
        ASSERT_TRUE(meter->bSharknadoActive);
    }
    bool SharkInTheTornado() const { return player->shark->transform.parent() == player->sharknadoPointer; }
};
