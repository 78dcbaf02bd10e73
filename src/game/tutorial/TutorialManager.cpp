/*
 * Runs the first-run tutorial as a state machine on currentState. Game events call the On...
 * handlers, which ignore whatever arrives outside their own step; a finished step either moves
 * straight on or starts a routine that waits and then sets the next state. Update handles the
 * steps whose hand depends on conditions that can change at any frame. Wake decides whether to run
 * at all and holds other systems back, each step releases what it needed, and Finish drops the
 * subscriptions and destroys the canvas and this object.
 */
#include "game/tutorial/TutorialManager.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/abilities/SharkShopUI.h"
#include "game/bonus/FlyBonusSpawnManager.h"
#include "game/bonus/PirateChestBonusWindow.h"
#include "game/bonus/PirateChestSpawnManager.h"
#include "game/bonus/SharknadoUI.h"
#include "game/combat/BossFightManager.h"
#include "game/core/DefaultParameters.h"
#include "game/core/GameAttribute.h"
#include "game/core/GameCore.h"
#include "game/core/LevelManager.h"
#include "game/shark/PlayerController.h"
#include "game/shark/SharkMouth.h"
#include "game/tutorial/TutorialHand.h"

// These names also go into the scene's object names and the debug dump, so renaming one changes
// both.
const char* TutorialStateName(TutorialState state) {
    switch (state) {
        case TutorialState::Transition: return "Transition";
        case TutorialState::Movement: return "Movement";
        case TutorialState::Eatfood: return "Eatfood";
        case TutorialState::SizeUpgrade: return "SizeUpgrade";
        case TutorialState::LevelUp: return "LevelUp";
        case TutorialState::Jump: return "Jump";
        case TutorialState::JumpShark: return "JumpShark";
        case TutorialState::EatSeagull: return "EatSeagull";
        case TutorialState::Sharknado: return "Sharknado";
        case TutorialState::SharknadoClick: return "SharknadoClick";
        case TutorialState::TutorialChest: return "TutorialChest";
        case TutorialState::UnlockChest: return "UnlockChest";
        case TutorialState::UnlockShark: return "UnlockShark";
    }
    return "?";
}

// The started key is the one Wake tests; the completed key alone would not make it skip the
// tutorial.
void TutorialManager::MarkFinished(KeyValueStore& store) {
    store.SetInt(kStartedKey, 1);
    store.SetInt(kCompletedKey, 1);
}

void TutorialManager::Wake() {
    if (GameCore* core = GameCore::instance) {
        sharkShopUI = core->sharkShopUI;
        sizeUpgAtt = core->sizeAttribute;
        levelManager = core->levelManager;
    }
    for (GameObject* hand : hands) SetShown(hand, false);
    KeyValueStore* store = engine().store;
    const bool begunBefore = store && store->GetInt(kStartedKey) != 0;
    // Without a store the run could not be recorded as begun, so it is skipped as well.
    if (!store || begunBefore || !GameOptions::defaultproperties.Tutorial) {
        // A tutorial is never resumed: once begun, every later start counts it done.
        if (store) store->SetInt(kCompletedKey, 1);
        // HoldBack has not run on this path, but ReleaseGame writes each flag outright, so the
        // outcome does not depend on how the flags were set when the scene was built.
        ReleaseGame();
        SetShown(tutorialCanvas, false);
        if (tutorialCanvas) scene().Destroy(tutorialCanvas);
        scene().Destroy(gameObject);
        return;
    }
    bRunning = true;
    currentState = TutorialState::Movement;
    // Held back here, before any placer or window starts and shows its first.
    HoldBack();
    SetShown(tutorialCanvas, true);
    store->SetInt(kStartedKey, 1);
    if (sizeUpgAtt) sizeUpgrade = sizeUpgAtt->OnUpgrade.Subscribe(this, [this] { OnSizeAttributeUpgrade(); });
}

// Subscribes for nearly all steps at once, which works because each handler checks currentState
// first. The sharknado meter is the exception: AfterSeagull subscribes to it. When Wake has
// skipped the tutorial, bRunning is false and nothing is connected.
void TutorialManager::Start() {
    if (!bRunning) return;
    GameCore* core = GameCore::instance;
    if (levelManager) levelUp = levelManager->OnLevelUp.Subscribe(this, [this] { OnPlayerLvlup(); });
    // While the tutorial holds the level-up window, its free button pays the multiplied bonus.
    if (Button* free = levelManager ? levelManager->collectFreeRewardBonusButton : nullptr)
        freeCollect = free->OnClick.Subscribe(this, [this] {
            if (levelManager->bTutorial) levelManager->Collect3XLevelBonus();
        });
    PlayerController* player = core ? core->playerController : nullptr;
    if (SharkMouth* mouth = player ? player->sharkMouth : nullptr) {
        eats = mouth->OnSharkEatedFood.Subscribe(this, [this] { OnEats(); });
        seagull = mouth->OnSharkEatedSeagull.Subscribe(this, [this] { OnEatSeagull(); });
    }
    if (player) jump = player->OnSharkJump.Subscribe(this, [this] { OnSharkJump(); });
    if (PirateChestBonusWindow* chests = core ? core->pirateChestBonusWindow : nullptr) {
        chestCollected = chests->OnCollected.Subscribe(this, [this] { OnEatPirateChest(); });
        chestOpened = chests->OnWindowOpened.Subscribe(this, [this] { OnOpenedPirateChest(); });
    }
    if (sharkShopUI) shopOpened = sharkShopUI->OnOpenedWindow.Subscribe(this, [this] { OnOpenedSharkshop(); });
    // Only the first hand is listened to. Other steps use the same steering swipe and raise the
    // same event, but the manager does not hear them.
    if (auto* steering = hands.empty() || !hands[0] ? nullptr : hands[0]->GetComponentInChildren<TutorialHand>(true))
        movement = steering->OnTutorialCompleted.Subscribe(this, [this] { OnMovementCompleted(); });
    StartRoutine(Opening());
}

// Covers only the steps whose hand can come and go, for example as money is earned or a window
// opens. The other steps show theirs once, from a handler or a routine.
void TutorialManager::Update() {
    if (!bRunning) return;
    switch (currentState) {
        case TutorialState::SizeUpgrade:
            ShowHand(TutorialState::SizeUpgrade, sizeUpgAtt && sizeUpgAtt->bEnoughMoneyToUpgrade());
            break;
        // The flag is set again on each frame of this step, so it can only be cleared for good
        // together with leaving the state, as OnPlayerLvlup does.
        case TutorialState::LevelUp:
            if (levelManager) levelManager->bTutorial = true;
            // Over the open level-up window the hand would hide its buttons.
            ShowHand(TutorialState::LevelUp, levelManager && levelManager->bLevelUpReady && !levelManager->bonusPending());
            break;
        // Closing the chest window without opening the chest brings the hand back, since the state
        // stays UnlockChest until OnOpenedPirateChest.
        case TutorialState::UnlockChest: {
            const PirateChestBonusWindow* chests = GameCore::instance ? GameCore::instance->pirateChestBonusWindow : nullptr;
            ShowHand(TutorialState::UnlockChest, chestHandDue && !(chests && chests->windowShown()));
            break;
        }
        case TutorialState::UnlockShark: ShowSharkProgress(); break;
        default: break;
    }
}

// Shows at most one of three things: the shop hand when a new shark can be had, else the gem plate
// or the level plate. During a sharknado all three are hidden.
void TutorialManager::ShowSharkProgress() {
    if (sharkShopUI && sharkShopUI->bHaveNewSharkToEvolve()) {
        SetShown(collectCoins, false);
        SetShown(reachReqLvl, false);
        ShowHand(TutorialState::UnlockShark, true);
        return;
    }
    ShowHand(TutorialState::UnlockShark, false);
    const GameCore* core = GameCore::instance;
    const PlayerController* player = core ? core->playerController : nullptr;
    if (sharknadoActive || (player && player->currentState == SharkState::Sharknado)) {
        SetShown(collectCoins, false);
        SetShown(reachReqLvl, false);
        return;
    }
    // Sharks are bought with gems from a level on: show whichever of the two the next one still needs.
    const SharkData* next = sharkShopUI ? sharkShopUI->GetNextSharkData() : nullptr;
    const int level = levelManager ? levelManager->currentLVL : 0;
    const int needLevel = next ? next->lvlRequire : 1;
    // currentLVL counts from zero here while lvlRequire counts from one. For a shark requiring 6,
    // a currentLVL of 4 shows "5/6" on the level plate, and 5 meets the need and switches to gems.
    // With no next shark the need is 1, which level 0 already meets.
    if (level + 1 >= needLevel) {
        SetShown(reachReqLvl, false);
        SetShown(collectCoins, true);
        SetCounter(collectCoinsToEvolve, core ? core->diamondAmount() : 0, next ? next->price : 0);
    } else {
        SetShown(collectCoins, false);
        SetShown(reachReqLvl, true);
        SetCounter(currentLvl, level + 1, needLevel);
    }
}

// The step ends when the hand has played one whole cycle, not when the player steers. Opening's 3
// s and about 6.6 s of waits in the swipe come first, then AfterMovement's 3 s before eating
// begins.
void TutorialManager::OnMovementCompleted() {
    if (currentState != TutorialState::Movement) return;
    EndStep(AfterMovement());
}

// Two steps share foodEated, so each sets it back to zero when it ends. Food eaten during any
// other step is not counted.
void TutorialManager::OnEats() {
    if (currentState == TutorialState::Eatfood) {
        foodEated++;
        SetCounter(eatedFood, foodEated, 5);
        // The fifth bite writes "5/5" and then passes this test. No hand is shown for SizeUpgrade
        // here: Update does that once the upgrade can be afforded.
        if (foodEated > 4) {
            foodEated = 0;
            ShowHand(TutorialState::Eatfood, false);
            currentState = TutorialState::SizeUpgrade;
        }
    } else if (currentState == TutorialState::Sharknado) {
        foodEated++;
        SetCounter(sharknadoEatedFood, foodEated, 5);
        // There is no pause here, unlike after most steps: the hand on the sharknado button
        // replaces this one at once.
        if (foodEated > 4) {
            foodEated = 0;
            ShowHand(TutorialState::Sharknado, false);
            currentState = TutorialState::SharknadoClick;
            ShowHand(TutorialState::SharknadoClick, true);
        }
    }
}

void TutorialManager::OnSizeAttributeUpgrade() {
    if (currentState != TutorialState::SizeUpgrade) return;
    EndStep(AfterSizeUpgrade());
}

// EndStep leaves LevelUp within this same call, so Update does not set the flag again after it is
// cleared.
void TutorialManager::OnPlayerLvlup() {
    if (currentState != TutorialState::LevelUp) return;
    if (levelManager) levelManager->bTutorial = false;
    EndStep(AfterLevelUp());
}

// Jumps made while the Jump hand is still demonstrating do not count; counting starts with
// JumpShark. The third one writes "3/3" and moves on.
void TutorialManager::OnSharkJump() {
    if (currentState != TutorialState::JumpShark) return;
    sharkJumpCounter++;
    SetCounter(sharkJumpText, sharkJumpCounter, 3);
    if (sharkJumpCounter > 2) {
        sharkJumpCounter = 0;
        ShowHand(TutorialState::JumpShark, false);
        StartRoutine(SeagullStep());
    }
}

// SeagullStep is still in its 30 s wait at this point. Left running, it would later show the
// missed-gull message and start the sharknado steps a second time. The stop must come before
// EndStep, or it would end the routine EndStep starts.
void TutorialManager::OnEatSeagull() {
    if (currentState != TutorialState::EatSeagull) return;
    StopAllRoutines();  // the wait for the gull is over
    if (flySpawnManager) flySpawnManager->bTutorial = false;
    EndStep(AfterSeagull(true));
}

// The flag is kept up to date in every step because ShowSharkProgress reads it much later; only
// the hand is tied to SharknadoClick.
void TutorialManager::OnSharknadoStarted() {
    sharknadoActive = true;
    if (currentState == TutorialState::SharknadoClick) ShowHand(TutorialState::SharknadoClick, false);
}

// The state stays SharknadoClick for the whole sharknado, which is how its end is recognised.
// Later sharknados only change the flag.
void TutorialManager::OnSharknadoEnded() {
    sharknadoActive = false;
    if (currentState != TutorialState::SharknadoClick) return;
    if (sharknadoMeter) sharknadoMeter->bTutorial = false;  // later sharknados ask their full share
    StartRoutine(ChestStep());
}

// Goes to UnlockChest without passing through Transition; chestHandDue provides the short pause
// before the next hand instead.
void TutorialManager::OnEatPirateChest() {
    if (currentState != TutorialState::TutorialChest) return;
    ShowHand(TutorialState::TutorialChest, false);
    currentState = TutorialState::UnlockChest;
    StartRoutine(AfterChestEaten());
}

// Pays the chest's gifts, once only: the state moves on at the end, so opening another chest later
// returns at the guard. A currentLVL of 3 is raised to 6, while 8 is left alone. Gems only fill
// the gap: with a price of 100 and 30 in hand, 70 are added, and nothing if the next shark is
// owned, coming soon or already affordable. The level is set before GetNextSharkData is asked, so
// the choice is made at the new level.
void TutorialManager::OnOpenedPirateChest() {
    if (currentState != TutorialState::UnlockChest) return;
    GameCore* core = GameCore::instance;
    if (core) core->AddMoney(kChestCoins);
    // Stored at once, so a restart neither replays nor loses the lift.
    if (levelManager && levelManager->currentLVL < kChestLevel) levelManager->SetLevel(kChestLevel);
    // Sharks cost gems: the chest brings what the next one still needs, so the last step can be done.
    if (const SharkData* next = core && sharkShopUI ? sharkShopUI->GetNextSharkData() : nullptr)
        if (!sharkShopUI->Owned(static_cast<int>(next->snakeID)) && !next->bComingSoon && core->diamondAmount() < next->price)
            core->AddDiamonds(static_cast<int64_t>(next->price) - core->diamondAmount());
    chestHandDue = false;
    ShowHand(TutorialState::UnlockChest, false);
    if (sharkShopUI) sharkShopUI->bTutorial = false;
    if (pirateChestSpawnManager) pirateChestSpawnManager->bTutorial = false;
    currentState = TutorialState::UnlockShark;
}

// Opening the shop while no new shark is available leaves the step as it is, and the subscription
// stays for the next opening.
void TutorialManager::OnOpenedSharkshop() {
    if (currentState != TutorialState::UnlockShark || !sharkShopUI || !sharkShopUI->bHaveNewSharkToEvolve()) return;
    ShowHand(TutorialState::UnlockShark, false);
    shopOpened.Reset();
    // Finish clears no bTutorial flag, so boss fights, the last thing still held back by now, are
    // let go here.
    if (GameCore::instance && GameCore::instance->bossFightManager) GameCore::instance->bossFightManager->bTutorial = false;
    if (engine().store) engine().store->SetInt(kCompletedKey, 1);
    Finish();
}

// The handlers capture a raw `this`, so the subscriptions are dropped before the object is
// destroyed. A new Subscription member has to be added to this list too.
void TutorialManager::Finish() {
    Log::Info("tutorial: finished");
    bRunning = false;
    StopAllRoutines();
    for (Subscription* s : {&sizeUpgrade, &levelUp, &eats, &seagull, &nadoStarted, &nadoEnded, &chestCollected, &chestOpened,
                            &jump, &shopOpened, &movement, &freeCollect})
        s->Reset();
    SetShown(collectCoins, false);
    SetShown(reachReqLvl, false);
    if (tutorialCanvas) scene().Destroy(tutorialCanvas);
    scene().Destroy(gameObject);
}

// The hand is hidden first because ShowHand goes by currentState, which the next line overwrites.
// Transition matches no handler, so events during the pause are ignored. The routines passed in
// begin with a 3 s wait and set the next state themselves.
void TutorialManager::EndStep(Routine next) {
    ShowHand(currentState, false);
    currentState = TutorialState::Transition;
    StartRoutine(std::move(next));
}

// The spawners have two switches: bShouldSpawn keeps them idle until their step, while bTutorial
// stays on through that step so that the first spawn comes in its tutorial form. The sharknado
// meter and the level manager are not touched here; they get their flag when their own step comes.
void TutorialManager::HoldBack() {
    GameCore* core = GameCore::instance;
    if (sharkShopUI) sharkShopUI->bTutorial = true;
    if (core && core->bossFightManager) core->bossFightManager->bTutorial = true;
    for (bool* flag : {flySpawnManager ? &flySpawnManager->bShouldSpawn : nullptr,
                       pirateChestSpawnManager ? &pirateChestSpawnManager->bShouldSpawn : nullptr})
        if (flag) *flag = false;
    if (flySpawnManager) flySpawnManager->bTutorial = true;
    if (pirateChestSpawnManager) pirateChestSpawnManager->bTutorial = true;
}

// Used only when Wake skips the tutorial. A run played through releases each system piece by piece
// as its step ends, so a new flag in HoldBack needs clearing both here and in that step.
void TutorialManager::ReleaseGame() {
    GameCore* core = GameCore::instance;
    if (sharkShopUI) sharkShopUI->bTutorial = false;
    if (sharknadoMeter) sharknadoMeter->bTutorial = false;
    if (core && core->bossFightManager) core->bossFightManager->bTutorial = false;
    if (flySpawnManager) {
        flySpawnManager->bTutorial = false;
        flySpawnManager->bShouldSpawn = true;
    }
    if (pirateChestSpawnManager) {
        pirateChestSpawnManager->bTutorial = false;
        pirateChestSpawnManager->bShouldSpawn = true;
    }
    ShowHand(TutorialState::Movement, false);
}

bool TutorialManager::HandShown(int step) const {
    return step >= 0 && step < static_cast<int>(hands.size()) && hands[static_cast<size_t>(step)] &&
           hands[static_cast<size_t>(step)]->activeSelf();
}

void TutorialManager::ShowHand(TutorialState step, bool shown) { ShowHand(static_cast<int>(step), shown); }

// A step without an entry in `hands`, or with a null one, is passed over, so callers need not
// check.
void TutorialManager::ShowHand(int step, bool shown) {
    if (step >= 0 && step < static_cast<int>(hands.size())) SetShown(hands[static_cast<size_t>(step)], shown);
}

// Update comes through here on each frame of some steps; the comparison means SetActive is called
// only on a real change.
void TutorialManager::SetShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

void TutorialManager::SetCounter(Text* label, int count, int of) {
    if (label) label->text = std::to_string(count) + "/" + std::to_string(of);
}

// The state is checked again after the wait because OnMovementCompleted is public and may have
// ended the step meanwhile.
Routine TutorialManager::Opening() {
    co_await WaitSeconds(3);
    if (currentState == TutorialState::Movement) ShowHand(TutorialState::Movement, true);
}

Routine TutorialManager::AfterMovement() {
    co_await WaitSeconds(3);
    currentState = TutorialState::Eatfood;
    SetCounter(eatedFood, 0, 5);
    ShowHand(TutorialState::Eatfood, true);
}

// Shows no hand: in LevelUp, Update decides that from the next frame on.
Routine TutorialManager::AfterSizeUpgrade() {
    co_await WaitSeconds(3);
    currentState = TutorialState::LevelUp;
}

// Jump is a timed demonstration with no handler of its own: it lasts 5 s whatever the player does,
// and then JumpShark starts counting.
Routine TutorialManager::AfterLevelUp() {
    co_await WaitSeconds(3);
    currentState = TutorialState::Jump;
    ShowHand(TutorialState::Jump, true);
    co_await WaitSeconds(5);
    ShowHand(TutorialState::Jump, false);
    currentState = TutorialState::JumpShark;
    SetCounter(sharkJumpText, 0, 3);
    ShowHand(TutorialState::JumpShark, true);
}

// Gives the player 30 s to catch the gull. A catch stops this routine from OnEatSeagull; otherwise
// the lines after the long wait show the message for 3 s, pause 4 s and go on all the same.
Routine TutorialManager::SeagullStep() {
    currentState = TutorialState::Transition;
    co_await WaitSeconds(3);
    // Still in tutorial mode: the gull comes straight ahead with its arrow.
    if (flySpawnManager) flySpawnManager->bShouldSpawn = true;
    currentState = TutorialState::EatSeagull;
    ShowHand(TutorialState::EatSeagull, true);
    co_await WaitSeconds(30);
    ShowHand(TutorialState::EatSeagull, false);
    SetShown(eatSeagullMessage, true);
    if (flySpawnManager) flySpawnManager->bTutorial = false;
    // From here a late catch no longer counts, so OnEatSeagull cannot start AfterSeagull alongside
    // the call below.
    currentState = TutorialState::Transition;
    co_await WaitSeconds(3);
    SetShown(eatSeagullMessage, false);
    co_await WaitSeconds(4);
    co_await AfterSeagull(false);
}

// Both outcomes meet here. A catch still needs its 3 s pause, while the missed path has already
// waited 7 s in SeagullStep. foodEated starts from zero for the second count of five.
Routine TutorialManager::AfterSeagull(bool eaten) {
    if (eaten) co_await WaitSeconds(3);
    if (sharknadoMeter) {
        nadoStarted = sharknadoMeter->OnSharknadoStarted.Subscribe(this, [this] { OnSharknadoStarted(); });
        nadoEnded = sharknadoMeter->OnSharknadoEnded.Subscribe(this, [this] { OnSharknadoEnded(); });
        currentState = TutorialState::Sharknado;
        sharknadoMeter->bTutorial = true;
        foodEated = 0;
        SetCounter(sharknadoEatedFood, 0, 5);
        ShowHand(TutorialState::Sharknado, true);
    } else {
        co_await ChestStep();
    }
}

// The chest is released after 2 s and the hand follows 4 s later. A player who eats the chest
// within those 4 s is already in UnlockChest, and the check keeps the outdated hand hidden.
Routine TutorialManager::ChestStep() {
    currentState = TutorialState::TutorialChest;
    co_await WaitSeconds(2);
    // Still in tutorial mode: the chest comes straight ahead, close, with its arrow.
    if (pirateChestSpawnManager) pirateChestSpawnManager->bShouldSpawn = true;
    co_await WaitSeconds(4);
    if (currentState == TutorialState::TutorialChest) ShowHand(TutorialState::TutorialChest, true);
}

// If the chest is opened within this tenth of a second, the flag is raised late but does no harm:
// the state is then UnlockShark, where nothing reads it.
Routine TutorialManager::AfterChestEaten() {
    co_await WaitSeconds(0.1);
    chestHandDue = true;
}
