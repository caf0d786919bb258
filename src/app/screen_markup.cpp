/*
 * Formats seconds as clock text: 75.9 becomes "1:15", and zero, negative or NaN input gives
 * "0:00".
 */
#include "screen_markup.hpp"

#include <cmath>

namespace tessmoor::app {

std::string formatClock(double seconds) {
    const long long whole = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long withinMinute = whole % 60;
    return std::to_string(whole / 60) + (withinMinute < 10 ? ":0" : ":") + std::to_string(withinMinute);
}

}  // namespace tessmoor::app
