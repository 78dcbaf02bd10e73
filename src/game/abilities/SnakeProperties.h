#pragma once
// The links of a shark model that the player shark needs: its animation values, its speed trail
// (shown during a rush) and the eye points. Each model carries a linker; the player shark's
// SnakeProperties always holds the active model's.
#include "engine/scene/Component.h"

class Animator;
class GameObject;

struct SnakeLinks {
    Animator* animator = nullptr;
    GameObject* snakeTrail = nullptr;
    GameObject* laserStartPointLeft = nullptr;
    GameObject* laserStartPointRight = nullptr;
};

class SnakePropertiesLinker : public Component, public SnakeLinks {};

class SnakeProperties : public Component, public SnakeLinks {
public:
    void SetupProperties(const SnakePropertiesLinker& linker) { static_cast<SnakeLinks&>(*this) = linker; }
};
