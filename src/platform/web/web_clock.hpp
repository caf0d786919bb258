/*
 * Declares a clock that keeps its pending callbacks itself and gives the browser plain pointers to
 * find them by. Timers stay in a map until they fire once or are cleared, and frame requests wait
 * in a list for the next frame.
 */
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "clock.hpp"

namespace tessmoor::platform::web {

// performance.now, Date, setTimeout/setInterval and requestAnimationFrame.
class WebClock : public Clock {
public:
    double nowMs() override;
    std::string localDate() override;
    std::string utcDate() override;
    TimerId setTimeout(double ms, std::function<void()> callback) override;
    TimerId setInterval(double ms, std::function<void()> callback) override;
    void clearTimer(TimerId id) override;
    void requestFrame(std::function<void(double)> callback) override;

private:
    // What the browser's timer hands back to us.
    struct TimerToken {
        WebClock* clock;
        TimerId id;
    };
    struct Timer {
        bool repeating;
        // The browser's number for the timer, needed to cancel it; callers see the TimerId
        // instead.
        long browserId;
        std::function<void()> callback;
        // Owned here because the browser keeps the raw pointer for as long as the timer is
        // pending.
        std::unique_ptr<TimerToken> token;
    };
    TimerId addTimer(double ms, bool repeating, std::function<void()> callback);
    static void fireTimer(void* token);
    static int fireFrames(double timestampMs, void* clock);

    TimerId nextId_ = 1;
    std::map<TimerId, Timer> timers_;
    std::vector<std::function<void(double)>> frames_;
};

}  // namespace tessmoor::platform::web
