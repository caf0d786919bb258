#pragma once

#include <gtk/gtk.h>

#include "serving/asset_table.hpp"

namespace tessmoor::shell {

// Gives the window the program's icon at 16, 24, 32, 48, 64, 128 and 256
// pixels, scaled from the page's largest icon image; the window manager
// picks the size it shows.
void setWindowIcons(GtkWindow* window, AssetTable table);

}  // namespace tessmoor::shell
