#include "game/core/MoneyConvertor.h"

#include <cstdio>

std::string MoneyConvertor::Convert(int money) {
    if (money < 1000) return std::to_string(money);
    // Each step above M is a factor of ten, as the counters have always shown it.
    float divisor;
    const char* suffix;
    if (money >= 100000000) {
        divisor = 100000000.0f;
        suffix = "Q";
    } else if (money >= 10000000) {
        divisor = 10000000.0f;
        suffix = "B";
    } else if (money >= 1000000) {
        divisor = 1000000.0f;
        suffix = "M";
    } else {
        divisor = 1000.0f;
        suffix = "K";
    }
    const float value = static_cast<float>(money) / divisor;
    char text[32];
    std::snprintf(text, sizeof text, "%.2f%s", static_cast<double>(value), suffix);
    return text;
}
