#pragma once
// A food magnet over a box: every physics step while its object is active it pulls each prey inside
// its box (on its layers) toward a separate centre point, never weaker than `minStrength`. It does not
// strike the prey.
#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

class Collider;
class GameObject;

class MagnetBox : public Component {
public:
    float MaxRange = 10;    // from magnetCenter, where the pull falls to minStrength
    float MaxStrength = 5;  // the pull at magnetCenter
    float minStrength = 1;  // the pull at MaxRange and beyond
    float maxMag = 50;      // the longest allowed half-diagonal of the box
    float waterDrag = 2;    // the least drag of a pulled prey
    Collider* col = nullptr;
    GameObject* magnetCenter = nullptr;  // where prey is pulled to; null: the box's own centre
    uint32_t m_LayerMask = AllLayers;

    MagnetBox() { JoinBeats(Beat::PhysicsStep); }
    void PhysicsStep() override;

private:
    std::vector<Handle<GameObject>> warned;  // prey without a body, named once
};
