#pragma once

#include <cstdio>
#include <cstdlib>

namespace tessmoor::fuzzing {

// Stops the run, so that the fuzzer keeps the input at hand, when a property
// that every input must keep is broken.
inline void require(bool holds, const char* property) {
    if (holds) return;
    std::fprintf(stderr, "broken property: %s\n", property);
    std::abort();
}

}  // namespace tessmoor::fuzzing
