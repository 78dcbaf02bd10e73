/*
 * Scales a widget up and back in a smooth loop on unscaled time, so the beat ignores the game's
 * time scale.
 */
#include "game/ui/PulseScale.h"

#include <cmath>

#include "engine/routine/Time.h"
#include "engine/scene/GameObject.h"

void PulseScale::Update() {
    phase = std::fmod(phase + speed * time().unscaledDeltaTime, 6.2831853f);
    // The cosine runs from 1 to -1, so the scale goes from 1 up to 1 + amount: 1.07 at half a turn
    // by default.
    const float s = 1 + amount * 0.5f * (1 - std::cos(phase));
    transform().SetLocalScale({s, s, 1});
}
