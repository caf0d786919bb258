#pragma once

#include <string_view>

#include "desktop/window_size.hpp"
#include "version.hpp"

namespace tessmoor::shell {

// What the program fixes about itself, its one window and its web view.
struct ShellConfig {
    std::string_view productName;
    std::string_view version;
    // Names the per-user folder of the web view's data: the page's stored
    // progress survives updates and reinstalls while it stays the same.
    std::string_view identifier;
    std::string_view description;
    std::string_view windowLabel;
    // Fixed: the window does not follow the page's document title.
    std::string_view windowTitle;
    // The page's path under the shell's own origin.
    std::string_view page;
    WindowSize size;
    WindowSize minimumSize;  // no maximum
    // Shown until the page paints; the page's own background is the same.
    std::string_view background;
    // Lets the page's sounds start without a user gesture.
    bool mediaWithoutGesture;
};

inline constexpr ShellConfig SHELL_CONFIG{
    .productName = "tessmoor",
    .version = VERSION,
    .identifier = "com.pelmora.tessmoor",
    .description = "tessmoor - a pelmora game",
    .windowLabel = "main",
    .windowTitle = "tessmoor",
    .page = "index.html",
    .size = {1100, 800},
    .minimumSize = {360, 520},
    .background = "#131824",
    .mediaWithoutGesture = true,
};

}  // namespace tessmoor::shell
