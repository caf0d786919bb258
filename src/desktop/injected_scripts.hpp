#pragma once

#include <string_view>

namespace tessmoor::shell {

// The scripts the shell places in the page before any of the page's own
// (generated from bridge.js and link_clicks.js).
std::string_view bridgeScript();
std::string_view linkClickScript();

}  // namespace tessmoor::shell
