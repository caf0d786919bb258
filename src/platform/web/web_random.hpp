#pragma once

#include <emscripten/val.h>

#include <cstdint>
#include <vector>

namespace tessmoor::platform::web {

// The browser's unseeded random numbers, in [0, 1).
double browserRandom();

// Bytes from the browser's cryptographic random source.
inline std::vector<std::uint8_t> browserSecureBytes(std::size_t count) {
    using emscripten::val;
    val bytes = val::global("Uint8Array").new_(count);
    val::global("crypto").call<void>("getRandomValues", bytes);
    return emscripten::convertJSArrayToNumberVector<std::uint8_t>(bytes);
}

}  // namespace tessmoor::platform::web
