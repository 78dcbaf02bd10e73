#pragma once
// The boss widget on the HUD: it fills while the player plays (once the shark of ID 1 is owned);
// full, it shows the start button, which summons the next boss with its music, weather and arrow.
#include <glm/vec4.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class ArrowDirection;
class Button;
class BossSpawnManager;
class GameObject;
class Image;
class SharknadoUI;
class SkyManager;
class Text;
struct BossInfo;

class BossFightManager : public Component {
public:
    SkyManager* skyManager = nullptr;
    BossSpawnManager* bossSpawnManager = nullptr;
    SharknadoUI* sharknado = nullptr;  // the sharknado meter: paused while a boss fight runs
    BossInfo* currentBoss = nullptr;  // the boss offered next (a record of the spawner's list)
    float timer = 0;
    Image* fillBar = nullptr;
    Image* sharkIcon = nullptr;
    glm::vec4 sharkUnfilled{0.55f, 0.6f, 0.68f, 1}, sharkFilled{1, 0.35f, 0.3f, 1};
    Button* startBossFightButton = nullptr;
    GameObject* bossFightUI = nullptr;
    Text* bossKillCounter = nullptr;
    ArrowDirection* arrowObj = nullptr;
    bool bTutorial = false;
    bool bFight = false;

    BossFightManager() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void OnBossFightClick();
    void LoseFight();
    // The widget's fill once the wait is reached.
    bool Ready() const;

private:
    void ShowWidget(bool show);
    // A spinning shark cannot summon a boss: the widget hides meanwhile.
    bool SharknadoRuns() const;
    bool warnedZeroWait = false;
    Subscription swimOut, click;
};
