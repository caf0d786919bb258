/*
 * Finds the fewest significant digits that parse back to the value, then picks plain or exponent
 * form.
 */
#include "shortest_decimal.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tessmoor::platform {

namespace {

// Browsers write numbers from 1e-7 up to 1e21 without an exponent.
constexpr int SMALLEST_PLAIN_EXPONENT = -7;
constexpr int LARGEST_PLAIN_EXPONENT = 20;

}  // namespace

std::string shortestDecimal(double value) {
    if (value == 0) return "0";
    char text[40];
    int digits = 1;
    // 17 digits restore any finite double, so that count needs no test.
    for (; digits < 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
        if (std::strtod(text, nullptr) == value) break;
    }
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    const int exponent = std::atoi(std::strchr(text, 'e') + 1);
    if (exponent < SMALLEST_PLAIN_EXPONENT || exponent > LARGEST_PLAIN_EXPONENT) return text;
    // Digits after the point: 1.5 gives 2 - 1 - 0 = 1, and 400 gives 1 - 1 - 2, held at 0.
    std::snprintf(text, sizeof text, "%.*f", std::max(0, digits - 1 - exponent), value);
    return text;
}

}  // namespace tessmoor::platform
