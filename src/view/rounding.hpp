#pragma once

#include <cmath>

namespace tessmoor::view {

// To the nearest whole number, halves upward, as sizes and positions on the
// screen are taken.
inline int nearestInteger(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace tessmoor::view
