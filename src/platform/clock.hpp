#pragma once

#include <functional>
#include <string>

namespace tessmoor::platform {

using TimerId = int;

// Time and the page's timers; every callback runs on the page's one thread.
class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds of a monotonic clock.
    virtual double nowMs() = 0;
    // Today as "YYYY-MM-DD", in local time and in UTC.
    virtual std::string localDate() = 0;
    virtual std::string utcDate() = 0;
    virtual TimerId setTimeout(double ms, std::function<void()> callback) = 0;
    virtual TimerId setInterval(double ms, std::function<void()> callback) = 0;
    virtual void clearTimer(TimerId id) = 0;
    // Calls back once, before the next display frame, with its timestamp.
    virtual void requestFrame(std::function<void(double timestampMs)> callback) = 0;
};

}  // namespace tessmoor::platform
