#pragma once

#include <functional>
#include <string_view>

namespace tessmoor::platform {

// The world outside the page: the system browser and the clipboard.
class Outside {
public:
    virtual ~Outside() = default;
    // Opens the address in the system browser through the desktop program's
    // command; `failed` runs when there is no program or it refuses.
    virtual void openUrl(std::string_view url, std::function<void()> failed) = 0;
    // Shows the address in the page itself, leaving the game.
    virtual void navigate(std::string_view url) = 0;
    // Writes the text to the clipboard; `done` hears whether it was written
    // (a failure is otherwise ignored).
    virtual void copyText(std::string_view text, std::function<void(bool copied)> done = {}) = 0;
};

}  // namespace tessmoor::platform
