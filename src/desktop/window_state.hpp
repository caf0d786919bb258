#pragma once

#include <string>
#include <string_view>

#include "desktop/window_size.hpp"

namespace tessmoor::shell {

// How the player left the window, for the next start: its size while
// neither maximised nor full screen, and whether it was maximised.
struct WindowState {
    WindowSize size;
    bool maximised;
    bool operator==(const WindowState&) const = default;
};

// No screen is wider or higher than this; a larger side is a damaged file.
inline constexpr int LARGEST_WINDOW_SIDE = 16384;

// The state as its file holds it: "<width> <height> <maximised 0 or 1>" and
// a line end.
std::string windowStateText(const WindowState& state);

// Reads windowStateText's form back, never throwing: anything else (other
// words, signs, missing or extra numbers, sides above LARGEST_WINDOW_SIDE)
// gives `fallback`; a side below `minimum` is raised to it.
WindowState readWindowState(std::string_view text, const WindowState& fallback, WindowSize minimum);

// `size` made no larger than `area` (the screen's work area), and no
// smaller than `minimum`, which wins where the two disagree.
WindowSize fittedSize(WindowSize size, WindowSize area, WindowSize minimum);

}  // namespace tessmoor::shell
