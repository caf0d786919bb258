/*
 * Starts a new window once enough bytes are taken, dropping any surplus.
 */
#include "server/send_pace.hpp"

namespace tessmoor::serve {

void SendPace::took(std::size_t count, TimePoint now) {
    taken_ += count;
    if (taken_ < bytes_) return;
    windowStart_ = now;
    taken_ = 0;
}

}  // namespace tessmoor::serve
