#pragma once

#include <string>
#include <string_view>

// The meta layer's short messages over the game.
namespace tessmoor::meta {

// One toast with its element id, for the toast container.
std::string toastHtml(std::string_view id, std::string_view text);

// The inside of the blocking notice layer: a spinner, the text and a line
// that says the wait is short.
std::string noticeHtml(std::string_view text);

}  // namespace tessmoor::meta
