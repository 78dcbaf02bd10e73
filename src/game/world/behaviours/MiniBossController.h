#pragma once
// Marks a mini-boss: islands leave it alone. The mini-boss fight gives it its behaviour.
#include "engine/scene/Component.h"

class MiniBossController : public Component {
public:
    // Damage from anything but the bite (the laser eye, the fire breath), through the fight's own rules.
    void ApplyDamage(double amount);
};
