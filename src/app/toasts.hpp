#pragma once

#include <string_view>

#include "clock.hpp"
#include "page.hpp"

namespace tessmoor::app {

// Short messages in the toast region: at most two at once, the oldest making
// way; each fades after 2 s and is gone after 2.5 s.
class Toasts {
public:
    Toasts(platform::Page& page, platform::Clock& clock) : page_(page), clock_(clock) {}

    void show(std::string_view text);

private:
    platform::Page& page_;
    platform::Clock& clock_;
    int shown_ = 0;
};

}  // namespace tessmoor::app
