#pragma once
// A boss: a boat with a health bar that drifts toward the shark. Reaching it starts a timed fight:
// after each delay the shark is pulled to a strike point on the hull, strikes, and falls back to the
// waiting point; taps shorten the delay. At zero health it capsizes and sinks; given up, it races off.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/IncrementalValue.h"

class GameAttribute;
class GameObject;
class Image;
class ParticleSystem;
class PlayerController;
class Text;

enum class BossState { Unactive = 0, Fight = 1, Lose = 2, Win = 3 };

class BossBoat : public Component {
public:
    bool bWinned = false;
    ParticleSystem* effect1 = nullptr;  // played at the strike point on every strike
    BossState currentState = BossState::Unactive;
    float moveSpeed = 0;
    int defaultDmg = 100;
    int dmgAddPerLvl = 9;
    GameObject* pointsRoot = nullptr;
    float defaultPointsRootZ = -3.5f, pointRootZAddPerLvl = 0;
    PlayerController* playerController = nullptr;
    GameObject* chasePoint = nullptr;
    GameObject* sharkChasePivot = nullptr;
    std::vector<GameObject*> hitPoints;
    bool bFight = false;
    float beatSpeed = 6;
    glm::vec3 punchPower{6, 4, 8};  // degrees of the shake on a strike
    float punchDuration = 0.3f;     // also the shortest strike delay
    float hitRate = 0;
    int health = 0, maxHealth = 0;
    Text* healthText = nullptr;
    Image* healthBar = nullptr;
    GameObject* canvasUI = nullptr;
    GameAttribute* strengthAttribute = nullptr;
    GameAttribute* sizeAttribute = nullptr;
    glm::vec3 boxCenter{0, 0, 0}, boxHalfSize{3, 3, 5};  // the box volume, around the boat in its own space
    float maxHitDelay = 1.6f;
    float hitDelayPerTap = 0.12f;
    IncrementalValue detectRadius{7, 0};
    GameObject* pointer = nullptr;  // the marker over the boat

    BossBoat() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Update() override;

    void SetHealth(int bossHealth);
    void GetOut();
    void BreakBoat();
    void RewardPlayer();
    // What one strike takes: grows with the strength level and the rank of the shark in play.
    int StrikeDamage() const;
    bool Gone() const { return removing; }

private:
    void StartFight();
    Routine fight();
    Routine breakBoat();
    Routine getOut();
    void Strike(GameObject* point);
    float ShortestDelay() const;
    bool removing = false;
    bool warnedNoPoints = false;
    float punchLeft = 0;  // seconds of the strike shake still to run
    glm::vec3 restEuler{0, 0, 0};
};
