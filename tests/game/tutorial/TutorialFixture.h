#pragma once
// The real game scene on a save that has never seen the tutorial, with an empty sea so that only
// the prey a test feeds the mouth count, and a way to play the tutorial up to a step by the actions
// each step asks for.
#include <gtest/gtest.h>

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/GameTestRig.h"
#include "game/abilities/SharkShopUI.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestBonusWindow.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/SharknadoUI.h"
#include "game/combat/BossFightManager.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/tutorial/RuntimeTutorial.h"
#include "game/tutorial/TutorialManager.h"
#include "game/world/FoodSpawners.h"

class TutorialTest : public ::testing::Test {
protected:
    GameTestRig rig;
    GameCore* core = nullptr;
    TutorialManager* tutorial = nullptr;
    PlayerController* player = nullptr;
    SharkMouth* mouth = nullptr;
    LevelManager* level = nullptr;

    void SetUp() override {
        rig.FirstLaunch();
        Start();
    }
    // Coins still flying are credited on quit, which saves: quit while the rig's store still exists.
    void TearDown() override { rig.engine.Shutdown(); }

    void Start(bool restart = false) {
        if (restart) rig.Restart(kGameScene);
        else rig.StartGame(kGameScene);
        core = GameCore::instance;
        player = core->playerController;
        mouth = player->sharkMouth;
        level = core->levelManager;
        tutorial = rig.scene().FindComponent<TutorialManager>();
        Scene& scene = rig.scene();
        for (FoodSpawnerBase* spawner : scene.FindComponents<FoodSpawnerBase>()) {
            spawner->SetEnabled(false);
            for (auto& plane : spawner->spawnedFoodPlanes)
                if (plane) scene.Destroy(plane.Get());
        }
        rig.Frames(1);
    }

    bool Running() const { return tutorial && tutorial->running(); }
    TutorialState Step() const { return tutorial->currentState; }
    // The hand on the screen, -1 for none.
    int Hand() const {
        int shown = -1;
        for (int i = 0; i < kTutorialSteps; i++)
            if (tutorial->HandShown(i)) shown = shown == -1 ? i : 100;  // 100: more than one
        return shown;
    }
    std::string TextOf(const std::string& name) {
        GameObject* o = rig.scene().Find(name);
        Text* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    void Eat(int n) {
        for (int i = 0; i < n; i++) mouth->OnSharkEatedFood.Invoke();
    }
    void Jump(int n) {
        for (int i = 0; i < n; i++) player->OnSharkJump.Invoke();
    }
    PirateChestBonusWindow* Chests() const { return core->pirateChestBonusWindow; }
    FlyBonusSpawnManager* Flyers() { return rig.scene().FindComponent<FlyBonusSpawnManager>(); }
    PirateChestSpawnManager* ChestPlacer() { return rig.scene().FindComponent<PirateChestSpawnManager>(); }

    // Buys the size upgrade as the player does: coins for it, then a tap on its card.
    void BuySize() {
        core->SetMoneyAmount(core->sizeAttribute->CalculatePriceToUpgrade());
        rig.Frames(1);
        EXPECT_TRUE(rig.Tap("SizeUpgradeButton"));
    }
    // Fills the bar, opens the level-up window and takes its free bonus.
    void LevelUp() {
        level->SetScoreProperty(level->Threshold(level->currentLVL));
        rig.Frames(1);
        ASSERT_TRUE(rig.Tap("LevelUpButton"));
        rig.Seconds(0.6);
        ASSERT_TRUE(rig.Tap("LevelUpFreeCollectButton"));
    }

    // Plays each step by its action until `target` is the step in force.
    void PlayTo(TutorialState target) {
        using S = TutorialState;
        for (int guard = 0; guard < 400 && Running() && Step() != target; guard++) {
            switch (Step()) {
                case S::Movement: rig.Seconds(3 + 6.7); break;  // the opening wait and one steering cycle
                case S::Eatfood: Eat(5); break;
                case S::SizeUpgrade: BuySize(); break;
                case S::LevelUp: LevelUp(); break;
                case S::Jump: rig.Seconds(0.5); break;
                case S::JumpShark: Jump(3); break;
                case S::EatSeagull: mouth->OnSharkEatedSeagull.Invoke(); break;
                case S::Sharknado: Eat(5); break;
                case S::SharknadoClick: rig.Tap("SharknadoMeterButton"); rig.Seconds(21); break;  // the spin runs out
                case S::TutorialChest: Chests()->AddChestBox(); break;
                case S::UnlockChest: rig.Seconds(0.2); Chests()->OnWindowOpened.Invoke(); break;
                case S::UnlockShark: rig.Tap("SharkShopButton"); break;
                default: rig.Seconds(0.5); break;  // a transition runs its course
            }
        }
        ASSERT_TRUE(Running() && Step() == target) << "did not reach " << TutorialStateName(target);
    }
};
