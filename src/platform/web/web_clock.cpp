/*
 * Reads the browser's time and runs callbacks from its timers and animation frames. addTimer files
 * a callback under a number and gives the browser a token that leads fireTimer back to it. Frame
 * callbacks are collected and run together by fireFrames. The browser holds the clock's address
 * while a timer or frame is pending, so the clock must outlive them.
 */
#include "web/web_clock.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>
#include <emscripten/val.h>

#include <cstdio>

namespace tessmoor::platform::web {

using emscripten::val;

namespace {

std::string dateText(int year, int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

}  // namespace

double WebClock::nowMs() { return emscripten_get_now(); }

std::string WebClock::localDate() {
    // One Date supplies all three parts, so midnight cannot fall between them. getMonth counts
    // from 0: March gives 2, and becomes "03".
    const val now = val::global("Date").new_();
    return dateText(now.call<int>("getFullYear"), now.call<int>("getMonth") + 1, now.call<int>("getDate"));
}

std::string WebClock::utcDate() {
    const val now = val::global("Date").new_();
    return dateText(now.call<int>("getUTCFullYear"), now.call<int>("getUTCMonth") + 1, now.call<int>("getUTCDate"));
}

TimerId WebClock::addTimer(double ms, bool repeating, std::function<void()> callback) {
    const TimerId id = nextId_++;
    // Lives on the heap, so its address stays the same when ownership moves into the map.
    auto token = std::make_unique<TimerToken>(TimerToken{this, id});
    const long browserId = repeating ? emscripten_set_interval(fireTimer, ms, token.get())
                                     : emscripten_set_timeout(fireTimer, ms, token.get());
    timers_.emplace(id, Timer{repeating, browserId, std::move(callback), std::move(token)});
    return id;
}

TimerId WebClock::setTimeout(double ms, std::function<void()> callback) {
    return addTimer(ms, false, std::move(callback));
}

TimerId WebClock::setInterval(double ms, std::function<void()> callback) {
    return addTimer(ms, true, std::move(callback));
}

void WebClock::clearTimer(TimerId id) {
    const auto found = timers_.find(id);
    if (found == timers_.end()) return;
    if (found->second.repeating)
        emscripten_clear_interval(found->second.browserId);
    else
        emscripten_clear_timeout(static_cast<int>(found->second.browserId));
    // Frees the token too, so the browser's timer has to be cancelled first.
    timers_.erase(found);
}

void WebClock::fireTimer(void* token) {
    const auto* t = static_cast<TimerToken*>(token);
    WebClock& clock = *t->clock;
    const auto found = clock.timers_.find(t->id);
    if (found == clock.timers_.end()) return;
    // The callback may clear its own timer, so it runs from a copy.
    std::function<void()> callback = found->second.callback;
    // A one-shot timer goes before its callback runs, so clearing it from there finds nothing.
    // This also frees the token, and `t` must not be read afterwards.
    if (!found->second.repeating) clock.timers_.erase(found);
    callback();
}

void WebClock::requestFrame(std::function<void(double)> callback) {
    // The first request since the last frame asks the browser; later ones join the list.
    if (frames_.empty()) emscripten_request_animation_frame(fireFrames, this);
    frames_.push_back(std::move(callback));
}

int WebClock::fireFrames(double timestampMs, void* clock) {
    std::vector<std::function<void(double)>> due;
    // Emptying the list first sends a callback's new request to the next frame, and keeps the
    // loop's list from changing under it.
    due.swap(static_cast<WebClock*>(clock)->frames_);
    for (auto& callback : due) callback(timestampMs);
    return 0;
}

}  // namespace tessmoor::platform::web
