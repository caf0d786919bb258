// A small window whose whole area can be dragged, carrying one file
// address as a list of addresses, as a file manager's drag does:
//
//   drag_source FILE-ADDRESS
//
// It prints "begin" when a drag starts and, when it ends, "dropped" or
// "refused N" (the target did not take the drop, GtkDragResult N), then
// quits. The desktop
// tests drag it onto the game's window.
#include <gtk/gtk.h>

#include <cstdio>

namespace {

const char* address = nullptr;
int failure = -1;  // the GtkDragResult of a refused drop

void onBegin(GtkWidget*, GdkDragContext*, gpointer) {
    std::puts("begin");
    std::fflush(stdout);
}

void onDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
    const gchar* uris[] = {address, nullptr};
    gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
}

gboolean onFailed(GtkWidget*, GdkDragContext*, GtkDragResult result, gpointer) {
    failure = result;
    return TRUE;
}

void onEnd(GtkWidget*, GdkDragContext*, gpointer) {
    if (failure >= 0)
        std::printf("refused %d\n", failure);
    else
        std::puts("dropped");
    std::fflush(stdout);
    gtk_main_quit();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || !gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "usage: drag_source FILE-ADDRESS (with a display)\n");
        return 2;
    }
    address = argv[1];
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), "drag source");
    gtk_window_set_default_size(GTK_WINDOW(window), 120, 120);
    GtkWidget* area = gtk_event_box_new();
    gtk_container_add(GTK_CONTAINER(window), area);
    gtk_drag_source_set(area, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    gtk_drag_source_add_uri_targets(area);
    g_signal_connect(area, "drag-begin", G_CALLBACK(onBegin), nullptr);
    g_signal_connect(area, "drag-data-get", G_CALLBACK(onDataGet), nullptr);
    g_signal_connect(area, "drag-failed", G_CALLBACK(onFailed), nullptr);
    g_signal_connect(area, "drag-end", G_CALLBACK(onEnd), nullptr);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
