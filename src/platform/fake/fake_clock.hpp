#pragma once

#include <map>
#include <vector>

#include "clock.hpp"

namespace tessmoor::platform::fake {

// A clock that moves only when told to; timers fire as it passes them.
class FakeClock : public Clock {
public:
    std::string today = "2026-01-01";
    std::string todayUtc = "2026-01-01";

    double nowMs() override { return now_; }
    std::string localDate() override { return today; }
    std::string utcDate() override { return todayUtc; }
    TimerId setTimeout(double ms, std::function<void()> callback) override;
    TimerId setInterval(double ms, std::function<void()> callback) override;
    void clearTimer(TimerId id) override;
    void requestFrame(std::function<void(double)> callback) override;

    // Moves the clock on, firing every timer that falls due, in order.
    void advance(double ms);
    // Runs the frame callbacks requested so far, at the current time.
    void runFrame();
    std::size_t pendingFrames() const { return frames_.size(); }
    std::size_t pendingTimers() const { return timers_.size(); }

private:
    struct Timer {
        double due;
        double repeatMs;  // 0 for a one-shot timer
        std::function<void()> callback;
    };
    TimerId addTimer(double ms, double repeatMs, std::function<void()> callback);

    double now_ = 0;
    TimerId nextId_ = 1;
    std::map<TimerId, Timer> timers_;
    std::vector<std::function<void(double)>> frames_;
};

}  // namespace tessmoor::platform::fake
