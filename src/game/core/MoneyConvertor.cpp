#include "game/core/MoneyConvertor.h"

#include <cmath>
#include <cstring>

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
    // The "%.2f" of that value, written out here (the coin counter asks every frame it rolls): a float
    // times 100 is exact in a double (24 bits of mantissa times 7), and the formatter rounds that
    // exact number to the nearest whole, a tie to the even one, as nearbyint does.
    const long long hundredths = static_cast<long long>(std::nearbyint(static_cast<double>(value) * 100.0));
    char text[32];
    char* end = text + sizeof text;
    char* at = end;
    for (const char* c = suffix + std::strlen(suffix); c != suffix;) *--at = *--c;
    *--at = static_cast<char>('0' + hundredths % 10);
    *--at = static_cast<char>('0' + hundredths / 10 % 10);
    *--at = '.';
    long long whole = hundredths / 100;
    do {
        *--at = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    return std::string(at, end);
}
