#pragma once
// The tornado around the spinning shark: it keeps the shark's orbit as wide as the shark, draws the
// prey the shark can eat toward its mouth, and counts what the shark ate during the spin.
// Sits on the tornado's turning centre (the player controller's sharkNadoParent).
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

class PlayerController;

class SharknadoVortex : public Component {
public:
    PlayerController* player = nullptr;
    float orbitRadius = 0.9f;  // the orbit's radius, in shark sizes
    float pullRange = 7;       // prey this far from the mouth (in shark sizes) are drawn in
    float pullSpeed = 14;      // how fast, in shark sizes a second
    int spinEaten = 0;         // prey eaten in the running spin, or in the last one
    int spins = 0;             // spins started since the scene did

    SharknadoVortex() { JoinBeats(Beat::Update | Beat::PhysicsStep); }
    void Start() override;
    void Update() override;
    void PhysicsStep() override;

    // A new spin: its count starts from nothing.
    void BeginSpin();

private:
    bool Spinning() const;
    float SharkSize() const;
    Subscription eaten;
};
