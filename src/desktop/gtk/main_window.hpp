#pragma once

#include <gtk/gtk.h>

#include "serving/asset_table.hpp"
#include "desktop/shell_config.hpp"

namespace tessmoor::shell {

// The window "main", not yet shown: its title, size, minimum size, centred
// position and icon. GTK's defaults give the rest: resizable, decorated,
// closable, focused when shown, in the task bar, neither kept above nor below
// other windows, not full-screen, not maximized.
GtkWindow* createMainWindow(const ShellConfig& config, AssetTable table);

}  // namespace tessmoor::shell
