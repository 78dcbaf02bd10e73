#pragma once
// A spinner: turns the element about its z axis, clockwise at the default -200 degrees a second.
#include "engine/scene/Component.h"

class GameObject;

class LoadingRotator : public Component {
public:
    GameObject* img = nullptr;  // this object when left empty
    float rotateSpeed = -200;   // degrees per second

    LoadingRotator() { JoinBeats(Beat::Update); }
    void Wake() override {
        if (!img) img = gameObject;
    }
    void Update() override;
};
