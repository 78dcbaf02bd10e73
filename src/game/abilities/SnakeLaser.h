#pragma once
// One beam of the laser eye. While it is on, every frame it casts a ray forward from its eye point of
// the active shark model, as far as the strength level lets it reach: a prey it touches is eaten at a
// distance when the shark is big enough (a prey too big stops the beam), and a mini-boss in it takes a
// damage tick per `bossFireRate` seconds of beam time.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "game/abilities/AbilityReach.h"
#include "game/core/IncrementalValue.h"

class GameAttribute;
class GameObject;
class LineRenderer;
class ParticleSystem;
class SharkMouth;
class SnakeProperties;

class SnakeLaser : public Component {
public:
    SharkMouth* sharkMouth = nullptr;
    bool bActive = false;
    ParticleSystem* startLaserParticle = nullptr;  // the glow at the eye
    GameObject* HitEffect = nullptr;               // moved to where the beam ends
    float HitOffset = 0.1f;
    bool useLaserRotation = false;
    float MaxLength = 0;                  // the reach this frame
    LineRenderer* Laser = nullptr;        // the beam's line, taken from its own object when not set
    SnakeProperties* snakeProperties = nullptr;
    int laserEyeID = 0;                   // 1: the right eye; anything else: the left
    uint32_t layerMask = AllLayers;
    IncrementalValue laserDmg{20, 2};
    IncrementalValue incrementalDistance{12, 0.2f};
    GameAttribute* strengthAtt = nullptr;
    std::vector<ParticleSystem*> Effects;  // of the beam's own object
    std::vector<ParticleSystem*> Hit;      // of HitEffect
    BossDamageTicker boss;

    float length = 0;  // how long the beam was drawn this frame
    int eaten = 0;     // prey this beam ate since the scene started

    SnakeLaser() { JoinBeats(Beat::Update); }
    void Start() override;
    void Update() override;

    void EnablePrepare();
    void DisablePrepare();

private:
    GameObject* EyePoint() const;
};
