#pragma once

#include <string_view>

namespace tessmoor::meta {

// What the desktop window leaves on the clipboard for the player when the
// system browser cannot be reached: the address it meant to open, or a
// share's whole message, copied before the opening.
enum class CopiedForPlayer { Address, Message };

// What the window does then: whether it copies the address, and the toast
// that says what the clipboard holds.
struct BrowserFallback {
    CopiedForPlayer copied;
    bool copiesAddress;
    std::string_view toast;
};

const BrowserFallback& browserFallback(CopiedForPlayer copied);

}  // namespace tessmoor::meta
