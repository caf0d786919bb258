#include "desktop/gtk/main_window.hpp"

#include <string>

#include "desktop/gtk/window_icons.hpp"

namespace tessmoor::shell {
namespace {

void setMinimumSize(GtkWindow* window, WindowSize minimum) {
    GdkGeometry hints{};
    hints.min_width = minimum.width;
    hints.min_height = minimum.height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
}

}  // namespace

GtkWindow* createMainWindow(const ShellConfig& config, AssetTable table) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    gtk_window_set_title(window, std::string(config.windowTitle).c_str());
    gtk_window_set_role(window, std::string(config.windowLabel).c_str());
    gtk_window_set_default_size(window, config.size.width, config.size.height);
    setMinimumSize(window, config.minimumSize);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    setWindowIcons(window, table);
    return window;
}

}  // namespace tessmoor::shell
