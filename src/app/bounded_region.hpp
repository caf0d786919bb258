#pragma once

#include <string_view>

#include "page.hpp"

namespace tessmoor::app {

// Appends the markup to the element, first removing its oldest children so
// that it holds at most `most` of them afterwards.
void appendBounded(platform::Page& page, std::string_view id, std::string_view markup, int most);

}  // namespace tessmoor::app
