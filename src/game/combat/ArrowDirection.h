#pragma once
// The arrow over the shark that points at the summoned boat; it hides once the boat is gone.
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

class ArrowDirection : public Component {
public:
    Handle<GameObject> target;
    GameObject* follow = nullptr;  // the arrow floats above it (the shark)
    float height = 3;

    ArrowDirection() { JoinBeats(Beat::Update); }
    void Update() override;
};
