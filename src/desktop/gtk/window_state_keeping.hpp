#pragma once

#include <gtk/gtk.h>

#include "desktop/window_state.hpp"

namespace tessmoor::shell {

// Gives the window, not yet shown, the state it was left in: that size
// (made to fit the screen's work area) and maximised if it was.
void applyWindowState(GtkWindow* window, const WindowState& state, WindowSize minimum);

// Keeps `state`, which must outlive the window, up to date while the window
// is open: the size it has while neither maximised, full screen nor tiled
// (the one it goes back to), and whether it is maximised.
void keepWindowState(GtkWindow* window, WindowState& state);

}  // namespace tessmoor::shell
