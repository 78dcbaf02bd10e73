#pragma once
// The first-run tutorial: leads a new player through steering, eating, a size upgrade, a level-up,
// jumps, a gull, the sharknado, a pirate chest and finally a new shark in the shop, one step at a
// time, each with its pointing hand. While it runs it holds back what would crowd those steps (the
// shop button, boss fights, flying objects and chests until their steps). It runs once: any later
// start of the game, whatever step was reached, marks it done and releases everything.
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/tutorial/TutorialState.h"

class FlyBonusSpawnManager;
class GameAttribute;
class GameObject;
class KeyValueStore;
class LevelManager;
class PirateChestSpawnManager;
class SharkShopUI;
class SharknadoUI;
class Text;
class TutorialHand;

class TutorialManager : public Component {
public:
    static constexpr const char* kStartedKey = "bFirstTut";
    static constexpr const char* kCompletedKey = "bTutorialCompleted";
    static constexpr int kChestCoins = 1500;
    static constexpr int kChestLevel = 6;  // a level below this is lifted to it with the chest

    TutorialState currentState = TutorialState::Movement;
    GameObject* tutorialCanvas = nullptr;
    std::vector<GameObject*> hands;  // one per step, by the step's value
    Text* eatedFood = nullptr;
    Text* sharknadoEatedFood = nullptr;
    Text* sharkJumpText = nullptr;
    Text* collectCoinsToEvolve = nullptr;  // the gems toward the next shark
    Text* currentLvl = nullptr;            // the level toward the next shark
    GameObject* eatSeagullMessage = nullptr;
    GameObject* collectCoins = nullptr;
    GameObject* reachReqLvl = nullptr;
    int foodEated = 0;
    int sharkJumpCounter = 0;
    FlyBonusSpawnManager* flySpawnManager = nullptr;
    PirateChestSpawnManager* pirateChestSpawnManager = nullptr;
    SharkShopUI* sharkShopUI = nullptr;
    GameAttribute* sizeUpgAtt = nullptr;
    LevelManager* levelManager = nullptr;
    // The sharknado meter: its start and end are heard from the sharknado steps on, and it asks for
    // five prey while they run. Without one the two steps are passed over and the chest follows the gull.
    SharknadoUI* sharknadoMeter = nullptr;
    bool sharknadoActive = false;  // between the meter's start and end

    TutorialManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    // Whether this run is leading the player (false once skipped, finished or removed).
    bool running() const { return bRunning; }
    // Stores the tutorial as begun and finished, as a player past it has it (the runner's
    // --skip-tutorial and the bot start from here).
    static void MarkFinished(KeyValueStore& store);

    void OnMovementCompleted();
    void OnEats();
    void OnSizeAttributeUpgrade();
    void OnPlayerLvlup();
    void OnSharkJump();
    void OnEatSeagull();
    void OnSharknadoStarted();
    void OnSharknadoEnded();
    void OnEatPirateChest();
    void OnOpenedPirateChest();
    void OnOpenedSharkshop();

    // Hand i is shown (active).
    bool HandShown(int step) const;

private:
    // Hides the step's hand and waits in Transition while `next` leads on.
    void EndStep(Routine next);
    void HoldBack();
    void ReleaseGame();
    void Finish();
    void ShowHand(TutorialState step, bool shown);
    void ShowHand(int step, bool shown);
    static void SetShown(GameObject* o, bool shown);
    void SetCounter(Text* label, int count, int of);
    void ShowSharkProgress();
    Routine Opening();
    Routine AfterMovement();
    Routine AfterSizeUpgrade();
    Routine AfterLevelUp();
    Routine SeagullStep();
    Routine AfterSeagull(bool eaten);
    Routine ChestStep();
    Routine AfterChestEaten();

    bool bRunning = false;
    bool chestHandDue = false;  // the open-the-chest hand shows whenever the chest window is closed
    Subscription sizeUpgrade, levelUp, eats, seagull, nadoStarted, nadoEnded, chestCollected, chestOpened, jump,
        shopOpened, movement, freeCollect;
};
