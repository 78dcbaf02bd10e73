/*
 * Reads the zone's offset afresh on each call; UTC+2 gives 7200 s, or 72'000'000'000 ticks.
 */
#include "engine/platform/Clock.h"

#include <ctime>

int64_t SystemClock::LocalOffsetTicks() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}
