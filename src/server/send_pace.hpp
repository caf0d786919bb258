#pragma once

#include <chrono>
#include <cstddef>

namespace tessmoor::serve {

// The pace a client must keep while it takes an answer: at least `bytes`
// within every window of time. A window ends early once the client has
// taken its bytes, and the next one starts; a client that takes fewer
// (or stops reading) is dropped when its window runs out. So a slow but
// steady reader is never cut, however long the answer takes.
class SendPace {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    SendPace(TimePoint start, std::chrono::milliseconds window, std::size_t bytes)
        : window_(window), bytes_(bytes), windowStart_(start) {}

    // Counts bytes the client took at `now`.
    void took(std::size_t count, TimePoint now);

    // When the client is dropped unless it takes more bytes before.
    TimePoint deadline() const { return windowStart_ + window_; }

private:
    std::chrono::milliseconds window_;
    std::size_t bytes_;
    TimePoint windowStart_;
    std::size_t taken_ = 0;  // in the window running
};

}  // namespace tessmoor::serve
