#pragma once

#include <string_view>

#include "page.hpp"

namespace tessmoor::app {

// The page's polite live region: each text goes in as a line of its own,
// so that a screen reader says every one, the same text twice included.
// The last few lines stay.
class Announcer {
public:
    explicit Announcer(platform::Page& page) : page_(page) {}

    void say(std::string_view text);

private:
    platform::Page& page_;
};

inline constexpr const char* ANNOUNCE_REGION_ID = "announce";

}  // namespace tessmoor::app
