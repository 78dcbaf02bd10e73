#pragma once
// The fire breath's flame volume in front of the jaws. Every physics step while it burns, each prey in
// its box is struck and eaten at a distance when the shark is big enough (one too big is only knocked
// loose, a free body from then on), and a mini-boss in it takes a damage tick per `bossFireRate`
// seconds of flame time. The box is the flame object's own: centred on it, axis-aligned, half its
// world scale, its half-diagonal no longer than `maxMag`.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "game/abilities/AbilityReach.h"
#include "game/core/IncrementalValue.h"

class Collider;
class GameAttribute;
class GameObject;
class ParticleSystem;
class SharkMouth;

class SnakeFireBreath : public Component {
public:
    bool bActivated = false;  // the flame burns
    ParticleSystem* fireFlame = nullptr;
    SharkMouth* sharkMouth = nullptr;
    float maxMag = 6;
    std::vector<Collider*> col;  // what this step found; emptied at the step's end
    GameAttribute* strengthAtt = nullptr;
    IncrementalValue flameDMG{15, 1.5f};
    GameObject* hitPoint = nullptr;  // where the damage texts appear
    uint32_t m_LayerMask = AllLayers;
    BossDamageTicker boss;

    int eaten = 0;    // prey the flame ate since the scene started
    int knocked = 0;  // prey too big for the shark, knocked loose

    SnakeFireBreath() { JoinBeats(Beat::PhysicsStep); }
    void Start() override;
    void PhysicsStep() override;

    void Activate();
    void Deactivate();
    // The box the flame reaches now.
    void Volume(glm::vec3& centre, glm::vec3& halfExtents) const;
};
