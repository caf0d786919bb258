#include "desktop/gtk/window_state_keeping.hpp"

namespace tessmoor::shell {
namespace {

// The window's size is its own only in none of these states.
constexpr int SIZE_SET_BY_THE_SCREEN =
    GDK_WINDOW_STATE_MAXIMIZED | GDK_WINDOW_STATE_FULLSCREEN | GDK_WINDOW_STATE_TILED;

// Where the window opens: the work area of the primary monitor, or of the
// first one when the system names none.
WindowSize workArea() {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (!monitor) monitor = gdk_display_get_monitor(display, 0);
    if (!monitor) return {LARGEST_WINDOW_SIDE, LARGEST_WINDOW_SIDE};
    GdkRectangle area{};
    gdk_monitor_get_workarea(monitor, &area);
    return {area.width, area.height};
}

void onSizeAllocated(GtkWidget* widget, GdkRectangle*, gpointer state) {
    GdkWindow* window = gtk_widget_get_window(widget);
    if (!window || (gdk_window_get_state(window) & SIZE_SET_BY_THE_SCREEN) != 0) return;
    WindowSize& size = static_cast<WindowState*>(state)->size;
    gtk_window_get_size(GTK_WINDOW(widget), &size.width, &size.height);
}

gboolean onStateChanged(GtkWidget*, GdkEventWindowState* event, gpointer state) {
    static_cast<WindowState*>(state)->maximised = (event->new_window_state & GDK_WINDOW_STATE_MAXIMIZED) != 0;
    return FALSE;
}

}  // namespace

void applyWindowState(GtkWindow* window, const WindowState& state, WindowSize minimum) {
    const WindowSize size = fittedSize(state.size, workArea(), minimum);
    gtk_window_set_default_size(window, size.width, size.height);
    if (state.maximised) gtk_window_maximize(window);
}

void keepWindowState(GtkWindow* window, WindowState& state) {
    g_signal_connect(window, "size-allocate", G_CALLBACK(onSizeAllocated), &state);
    g_signal_connect(window, "window-state-event", G_CALLBACK(onStateChanged), &state);
}

}  // namespace tessmoor::shell
