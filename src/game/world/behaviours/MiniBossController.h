#pragma once
// A mini-boss: a large sea creature that patrols between waypoints on a world plane. Touching the
// trigger in front of it starts the tapping fight (MiniBossFightManager): it turns to face the
// shark and snaps at it while bites, the laser and the fire breath wear it down. At zero health it
// dies and sinks; when the fight's time runs out it escapes sideways. It never hurts the shark.
// Islands leave it alone.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class Animator;
class GameObject;
class Image;
class Random;
class Rigidbody;
class Text;

class MiniBossController : public Component {
public:
    bool bStatic = false;        // it does not patrol
    bool bFightForward = false;  // in a fight it swims straight on at the shark's pace instead of snapping
    int diamondRewardAmount = 0;
    bool bDisabled = false;      // damage is ignored (set on death and on escape)
    float health = 0, maxHealth = 0;
    GameObject* healthBarUI = nullptr;  // the bar of the fight screen, handed over while it fights
    Text* hpText = nullptr;
    Image* healthBarImg = nullptr;
    Image* healthBarLerpImg = nullptr;
    float delaySpeed = 2;               // how fast the trailing bar follows
    GameObject* player = nullptr;       // the shark, set when a fight starts
    GameObject* snakeAttackStartPoint = nullptr;  // where the shark waits in a fight
    GameObject* snakeFightPoint = nullptr;        // where the shark is pulled; springs back to the start point
    GameObject* snakeAttackPoint = nullptr;       // where a bite lunges to
    float attackRate = 1.2f;
    float t = 0;
    std::vector<glm::vec3> points;        // the waypoints' world positions, taken when it wakes
    std::vector<GameObject*> waypoints;
    glm::vec3 currentPoint{0, 0, 0};
    float rotateSpeed = 4;
    float distanceToSwitch = 2;
    float walkSpeed = 3;
    bool bDeath = false;
    bool bFailed = false;
    Animator* animator = nullptr;
    Rigidbody* rb = nullptr;
    Random* random = nullptr;  // the mini-bosses' own stream; null uses the engine's
    Event<> OnBossDeath;

    MiniBossController() { JoinBeats(Beat::Update); }
    void Wake() override;
    void Start() override;
    void Update() override;

    void TakeDamage(float dmgAmount);
    // Damage from the abilities (laser eye, fire breath): the same rules as a bite.
    void ApplyDamage(double amount);
    void Die();
    void StartFight();
    void Escape();
    glm::vec3 GetRandomPoint();
    void BodyLookAt(const glm::vec3& point, float speed);

    // The bar's share of health (0 with no maximum) and the trailing bar's.
    float HealthShare() const;
    float TrailingShare() const { return trailing; }
    // A fight could start on it: alive, not escaping, not gone.
    bool Fightable() const { return !bDeath && !bFailed && !bDisabled; }

private:
    Routine Patrol();
    Routine Fight();
    Routine Death();
    Routine EscapeRoutine();
    Routine SwimOff(glm::vec3 target);
    bool Kinematic() const;
    void MoveToward(const glm::vec3& target, float step);
    void TurnToward(const glm::vec3& direction, float blend);
    void SetSpeedLook(float speed);
    float Draw();
    void FollowParentShift();
    void ShowBar();

    float trailing = 1;
    bool anchored = false;
    glm::vec3 anchor{0, 0, 0};  // the parent's place when points were last true
};
