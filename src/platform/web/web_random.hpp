#pragma once

#include <emscripten/val.h>

namespace tessmoor::platform::web {

// The browser's unseeded random numbers, in [0, 1).
inline double browserRandom() { return emscripten::val::global("Math").call<double>("random"); }

}  // namespace tessmoor::platform::web
