#pragma once

#include <string_view>

#include "clock.hpp"
#include "meta_page.hpp"
#include "page.hpp"

namespace tessmoor::meta {

inline constexpr std::string_view TOASTS_ID = "pm-toasts";
inline constexpr std::string_view NOTICE_ID = "pm-notice";

// Short messages at the top of the window, at most two at once, each gone
// after a few seconds; and the notice that blocks the game while the program
// replaces itself.
class MetaToasts {
public:
    MetaToasts(platform::Page& page, platform::MetaPage& metaPage, platform::Clock& clock)
        : page_(page), metaPage_(metaPage), clock_(clock) {}

    void toast(std::string_view text);
    // Stays until the program ends: nobody takes it down.
    void notice(std::string_view text);
    // Takes the notice down again, giving the game back.
    void clearNotice();

private:
    platform::Page& page_;
    platform::MetaPage& metaPage_;
    platform::Clock& clock_;
    int shown_ = 0;
};

}  // namespace tessmoor::meta
