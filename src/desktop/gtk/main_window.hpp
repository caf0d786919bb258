#pragma once

#include <gtk/gtk.h>

#include "desktop/shell_config.hpp"
#include "desktop/window_state.hpp"
#include "serving/asset_table.hpp"

namespace tessmoor::shell {

// The window "main", not yet shown: its title, minimum size, background,
// centred position and icon, with the size and maximised state it was
// left in (`start`). GTK's defaults give the rest: resizable, decorated,
// closable, focused when shown, in the task bar, neither kept above nor
// below other windows, not full-screen.
GtkWindow* createMainWindow(const ShellConfig& config, AssetTable table, const WindowState& start);

}  // namespace tessmoor::shell
