#pragma once
// Moves the player shark: a finger drag moves an invisible steering pointer that always advances
// along +z inside level-dependent bounds; the shark's body chases it, the camera and the water follow,
// the camera tilting as needed to keep the whole shark in the open water above the upgrade cards.
// Near the surface the shark sinks back, which makes jumps. Other states hand the shark over to the
// sharknado, the fights, the trip to space and the world recentring.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "game/core/IncrementalValue.h"

class Animator;
class BossBoat;
class Camera;
class CharacterMover;
class GameAttribute;
class GameObject;
class MiniBossController;
class ParticleSystem;
class RectTransform;
class SharkMouth;

enum class SharkState { Default = 0, Sharknado = 1, BossFight = 2, TransitionToSpace = 3, MiniBossFight = 4, WorldTransition = 5 };

class PlayerController : public Component {
public:
    static PlayerController* instance;

    // Input and state.
    // Only a touch that begins inside it, and not on a widget that takes touches (a card, a button,
    // a window), steers, for as long as it stays down; null: the whole screen.
    RectTransform* rectGameView = nullptr;
    // The open water between the top rows and the upgrade cards: the camera keeps the whole shark
    // inside it, tilting down past cameraPitch only as far as a dive needs. Null: the whole screen.
    RectTransform* rectOpenWater = nullptr;
    float cameraPitch = 24;  // degrees the camera looks down at rest
    float swipeMulti = 1;
    bool bTouchInput = false;
    glm::vec2 lastMousePos{0, 0};
    glm::vec3 deltaPos{0, 0, 0};
    SharkState currentState = SharkState::Default;
    bool bInSpace = false;
    float floorYLvl = 0;

    // Objects.
    GameObject* shark = nullptr;
    GameObject* pointer = nullptr;
    CharacterMover* controller = nullptr;
    GameObject* camera = nullptr;
    Camera* cam = nullptr;
    GameObject* waterPlane = nullptr;
    GameObject* sharkNadoParent = nullptr;
    GameObject* sharknadoPointer = nullptr;
    ParticleSystem* sharknadoParticle = nullptr;
    GameObject* magnetEffect = nullptr;  // carries the food magnet that pulls prey in while the sharknado spins
    ParticleSystem* hitFX = nullptr;
    SharkMouth* sharkMouth = nullptr;
    Animator* animator = nullptr;  // the active shark's animation values

    // Level-scaled values.
    IncrementalValue horizontalSpeed, verticalSpeed, sharkWaterLvlProperties, sharkMaxYProperties,
        sharkMinYProperties, sharkSizeProperties, sharknadoSizeProperties, pointerSpeedProperties,
        camPosZProperties, camPosYProperties, boundsX, dmg;

    // Tunables.
    float defaultFOV = 60, rushFOV = 75;
    float sharknadoRotateSpeed = 6;
    // The sharknado's shot: this much higher than the usual camera, and as far back as this many more size levels.
    float sharknadoCamLift = 8, sharknadoCamLevels = 8;
    float sharkMoveSpeed = 4, sharkRotateSpeed = 5;
    float gravity = 6;
    float sideSpeed = 40;
    float swimSpeedFootstep = 0.7f;
    float reqGlobalSnakeSize = 2;
    float pointerSpeedMultiplier = 1;
    float jumpHeight = 2;

    GameAttribute* sizeAtt = nullptr;
    GameAttribute* speedAtt = nullptr;
    GameAttribute* strengthAtt = nullptr;

    // Runtime values.
    float globalSnakeSizeMultiplier = 1;
    float forwardMovespeed = 0;
    double footstepCycle = 0;
    bool bJumped = false;
    bool bPlayWaterEnterSound = false;
    int jumpCounter = 0;
    bool bAttack = false;
    Handle<MiniBossController> currentMiniBoss;  // the opponent of the mini-boss fight
    Handle<BossBoat> currentBoss;  // the boat of the boss fight
    bool bRush = false, bGrow = false, bLaser = false;

    Event<> OnSharkJump;

    PlayerController() { JoinBeats(Beat::Update | Beat::PhysicsStep); }
    void Wake() override;
    void Update() override;
    void PhysicsStep() override;
    void OnRemoved() override;
    ~PlayerController() override;  // a scene dropped without a word (a crash) still lets go of the instance

    float GetPointerSpeed() const;
    void StartBossFight(MiniBossController* miniBoss);
    void EndBossFight();
    void Attack();
    void OnAttack();
    void EnableSharknadoEffect();
    void DisableSharknadoEffect();
    // The tornado's look goes and the shark swims on its own again, in whatever state it is.
    void LeaveTornado();
    void ProgressSwimstep();

    int SizeLevel() const;
    // The pointer's allowed box at the current size level (low ends first, even if designers swap them).
    void PointerBounds(glm::vec2& xRange, glm::vec2& yRange) const;

private:
    void CommonFrame(float dt);
    void DefaultFrame(float dt);
    void SharknadoFrame(float dt);
    void TransitionFrame(float dt);
    void BossFightFrame(float dt);
    void MiniBossFightFrame(float dt);
    void FaceToward(const glm::vec3& point, float dt);
    // Raised `up` over the resting height and `levelsBack` levels further back, looking down at the shark.
    void FightCamera(float up, int levelsBack);
    void ChaseAndTurn(float dt, float moveRate);
    // Tilts the camera (placed already) so the shark's box lies inside the open water.
    void FrameShark();
    void TiltCamera(float pitch);
    void ClampPointer();
    Routine BiteRoutine();

    Handle<Animator> speedLookTold;  // the animator last told the speed below
    float speedLookShown = 0;
    int sampleFrame = -1;
    int stepsThisFrame = 0;
    glm::vec2 frameDrag{0, 0};
    Handle<GameObject> boxOf;  // the shark whose shape is held below
    glm::vec3 boxMin{0, 0, 0}, boxMax{0, 0, 0};  // its meshes' box in its own space, unscaled
    float pitchShown = -1000;  // the camera's tilt as last set here
    bool touchSeen = false;    // the finger now down has been judged
    bool touchSteers = false;  // and it began on the open game view
};
