/*
 * Folds time into a period of 2: at speed 1, time 1.5 gives 1 - 0.5 = 0.5.
 */
#include "game/ui/effects/PingPong.h"

#include <algorithm>
#include <cmath>

namespace PingPong {
float Value(double time, float speed) {
    double c = std::fmod(time * static_cast<double>(speed), 2.0);
    if (!std::isfinite(c)) c = 0;
    c = std::clamp(c, 0.0, 2.0);
    return static_cast<float>(1.0 - std::fabs(c - 1.0));
}
}  // namespace PingPong
