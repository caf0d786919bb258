/*
 * Simulated time, with timers kept in a map by id and absolute due time. Each round of advance
 * picks the earliest one, sets now_ to its due time and runs it, so a callback reads the moment it
 * was due. Frame callbacks wait in a separate list until runFrame.
 */
#include "fake/fake_clock.hpp"

#include <algorithm>

namespace tessmoor::platform::fake {

TimerId FakeClock::addTimer(double ms, double repeatMs, std::function<void()> callback) {
    const TimerId id = nextId_++;
    timers_.emplace(id, Timer{now_ + std::max(0.0, ms), repeatMs, std::move(callback)});
    return id;
}

TimerId FakeClock::setTimeout(double ms, std::function<void()> callback) {
    return addTimer(ms, 0, std::move(callback));
}

TimerId FakeClock::setInterval(double ms, std::function<void()> callback) {
    // A repeat of 0 would mark a one-shot, hence the floor of 1: setInterval(0) at time 0 fires at
    // 0, 1, 2 and 3 during advance(3).
    return addTimer(ms, std::max(1.0, ms), std::move(callback));
}

void FakeClock::clearTimer(TimerId id) { timers_.erase(id); }

void FakeClock::requestFrame(std::function<void(double)> callback) { frames_.push_back(std::move(callback)); }

void FakeClock::advance(double ms) {
    const double end = now_ + ms;
    for (;;) {
        const auto next = std::min_element(timers_.begin(), timers_.end(), [](const auto& a, const auto& b) {
            return a.second.due < b.second.due || (a.second.due == b.second.due && a.first < b.first);
        });
        if (next == timers_.end() || next->second.due > end) break;
        now_ = next->second.due;
        // The callback is copied, and its timer moved on or erased, before the call, because the
        // callback may clear this timer or add others.
        std::function<void()> callback = next->second.callback;
        if (next->second.repeatMs > 0)
            next->second.due += next->second.repeatMs;
        else
            timers_.erase(next);
        callback();
    }
    now_ = end;
}

void FakeClock::runFrame() {
    std::vector<std::function<void(double)>> due;
    // Frames requested by a callback land in the emptied list and wait for the next runFrame.
    due.swap(frames_);
    for (auto& callback : due) callback(now_);
}

}  // namespace tessmoor::platform::fake
