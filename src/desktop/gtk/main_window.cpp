/*
 * Builds the top-level window from the configuration and the state it was last left in, without
 * showing it. Size limits, restored state, background and icons are each applied by a helper, and
 * the caller adds the content and shows the window.
 */
#include "desktop/gtk/main_window.hpp"

#include <string>

#include "desktop/gtk/gobject_handle.hpp"
#include "desktop/gtk/window_icons.hpp"
#include "desktop/gtk/window_state_keeping.hpp"

namespace tessmoor::shell {
namespace {

void setMinimumSize(GtkWindow* window, WindowSize minimum) {
    GdkGeometry hints{};
    hints.min_width = minimum.width;
    hints.min_height = minimum.height;
    gtk_window_set_geometry_hints(window, nullptr, &hints, GDK_HINT_MIN_SIZE);
}

// The theme's light window background would show until the web view
// draws its first frame.
void setBackground(GtkWindow* window, std::string_view colour) {
    const std::string style = "window { background-color: " + std::string(colour) + "; }";
    GObjectHandle<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), style.c_str(), -1, nullptr);
    // The provider sits on this window's own style context, so it does not style the child
    // widgets. The context takes its own reference, which lets the handle drop the first one on
    // return.
    gtk_style_context_add_provider(gtk_widget_get_style_context(GTK_WIDGET(window)), GTK_STYLE_PROVIDER(provider.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

}  // namespace

GtkWindow* createMainWindow(const ShellConfig& config, AssetTable table, const WindowState& start) {
    GtkWindow* window = GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL));
    // A string_view need not end in a null byte, so the text passes through a std::string; GTK
    // copies it before the temporary dies.
    gtk_window_set_title(window, std::string(config.windowTitle).c_str());
    gtk_window_set_role(window, std::string(config.windowLabel).c_str());
    setMinimumSize(window, config.minimumSize);
    applyWindowState(window, start, config.minimumSize);
    gtk_window_set_position(window, GTK_WIN_POS_CENTER);
    setBackground(window, config.background);
    setWindowIcons(window, table);
    return window;
}

}  // namespace tessmoor::shell
