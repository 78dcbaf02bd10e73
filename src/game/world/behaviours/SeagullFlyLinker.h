#pragma once
// On a flying prey's top object, so whoever holds the template's root reaches its flyer.
#include "engine/scene/Component.h"

class SeagullFly;

class SeagullFlyLinker : public Component {
public:
    SeagullFly* seagullFly = nullptr;
};
