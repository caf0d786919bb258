/*
 * Switches a window between full screen and normal on F11, from its key signals. The state is read
 * from GDK at each press, not kept in a flag that would go stale when the window manager changes
 * it.
 */
#include "desktop/gtk/full_screen_key.hpp"

namespace tessmoor::shell {
namespace {

bool isFullScreen(GtkWidget* widget) {
    GdkWindow* window = gtk_widget_get_window(widget);
    // There is no GdkWindow before the widget is realised; that counts as not full screen.
    return window && (gdk_window_get_state(window) & GDK_WINDOW_STATE_FULLSCREEN) != 0;
}

// Before the window hands the key on to the web view.
gboolean onKeyPressed(GtkWidget* widget, GdkEventKey* event, gpointer) {
    if (event->keyval != GDK_KEY_F11) return FALSE;
    if (isFullScreen(widget))
        gtk_window_unfullscreen(GTK_WINDOW(widget));
    else
        gtk_window_fullscreen(GTK_WINDOW(widget));
    return TRUE;
}

gboolean onKeyReleased(GtkWidget*, GdkEventKey* event, gpointer) { return event->keyval == GDK_KEY_F11; }

}  // namespace

void toggleFullScreenOnF11(GtkWindow* window) {
    g_signal_connect(window, "key-press-event", G_CALLBACK(onKeyPressed), nullptr);
    g_signal_connect(window, "key-release-event", G_CALLBACK(onKeyReleased), nullptr);
}

}  // namespace tessmoor::shell
