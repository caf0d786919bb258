#pragma once

#include <chrono>
#include <functional>

namespace tessmoor::serve {

// SIGTERM and SIGINT, taken by a thread of their own instead of
// interrupting whichever thread they land on. Construct it first in
// main(), before any other thread starts: the signals are blocked in the
// constructing thread and in every thread started after it.
class StopSignals {
public:
    StopSignals();

    // Starts the watching thread: at the first signal it calls `stop`, which
    // lets the server finish what is in flight. Should the process still be
    // running `grace` later (a client holding its request open), it ends
    // with status 0 there and then: what was acknowledged is committed
    // already, and what was not was never answered.
    void watch(std::function<void()> stop, std::chrono::milliseconds grace);
};

}  // namespace tessmoor::serve
