#pragma once

#include <gtk/gtk.h>

namespace tessmoor::shell {

// F11 takes the window to full screen and back. The key is the window's:
// neither its press nor its release reaches the page.
void toggleFullScreenOnF11(GtkWindow* window);

}  // namespace tessmoor::shell
