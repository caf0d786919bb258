#pragma once

#include <string>

#include "desktop/window_state.hpp"

namespace tessmoor::shell {

// The window's state lies in this file of the program's per-user data folder.
inline constexpr const char* WINDOW_STATE_FILE_NAME = "window-state";

// What the data folder's window state file holds (window_state.hpp's
// reading); `fallback` when it is missing, unreadable or damaged.
WindowState loadWindowState(const std::string& dataFolder, const WindowState& fallback, WindowSize minimum);

// Replaces the file as a whole (a new file renamed over it, so that an
// interrupted write leaves the old one), making the folder when needed.
// Gives whether it was written: the window's size is not worth failing for.
bool saveWindowState(const std::string& dataFolder, const WindowState& state);

}  // namespace tessmoor::shell
