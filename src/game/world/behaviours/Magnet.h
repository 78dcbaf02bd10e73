#pragma once
// A food magnet: every physics step while its object is active it pulls each prey inside a sphere
// round itself toward its centre, hands the prey to the physics (a free body) and strikes it, so fish
// stop wandering and swimmers fall limp. The pull is full at the centre and fades to nothing at the edge.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/scene/Component.h"

class Collider;
class FoodObject;
class GameObject;

// The pull at distance `d` from the centre: t = clamp(1 - d / range, 0, 1) (0 when range is 0).
float MagnetShare(float d, float range);
// Hands the prey's body to the physics and pushes it toward `centre` with `strength` (a force: a heavy
// prey gains less speed); nothing closer than 1e-5 to the centre. The water slows it by at least
// `waterDrag`, so a pulled prey spirals in instead of swinging past for ever. False (with a warning)
// for a prey without a body: named once per magnet and prey (in `warned`), not every step it stays in range.
bool PullFood(Collider& prey, const glm::vec3& centre, float strength, float waterDrag, std::vector<Handle<GameObject>>& warned);

class Magnet : public Component {
public:
    float MaxRange = 10;    // the sphere's radius, where the pull reaches zero
    float MaxStrength = 5;  // the pull at the magnet itself
    float waterDrag = 2;    // the least drag of a pulled prey
    Collider* col = nullptr;

    int pulled = 0;  // prey pulled since the scene started
    int eaten = 0;   // of those, prey the shark has eaten since

    Magnet() { JoinBeats(Beat::PhysicsStep); }
    void PhysicsStep() override;

private:
    void CountEaten();
    std::vector<Handle<FoodObject>> held;  // prey pulled and not yet eaten; a removed one just drops out
    std::vector<Handle<GameObject>> warned;
};
