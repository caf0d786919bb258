// Saves what an X window shows as a PNG image and prints the colour of one
// of its pixels as "#rrggbb":
//
//   window_screenshot WINDOW-ID FILE.png X Y
//
// The desktop tests use it on the game's window under Xvfb.
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cstdio>
#include <cstdlib>

namespace {

// What the screen shows where the window lies: a compositing web view may
// draw the window's contents elsewhere.
GdkPixbuf* screenImage(unsigned long windowId) {
    GdkWindow* window = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), windowId);
    if (!window) return nullptr;
    int x = 0;
    int y = 0;
    gdk_window_get_origin(window, &x, &y);
    const int width = gdk_window_get_width(window);
    const int height = gdk_window_get_height(window);
    g_object_unref(window);
    return gdk_pixbuf_get_from_window(gdk_get_default_root_window(), x, y, width, height);
}

void printPixel(GdkPixbuf* image, int x, int y) {
    const guchar* pixel =
        gdk_pixbuf_read_pixels(image) + y * gdk_pixbuf_get_rowstride(image) + x * gdk_pixbuf_get_n_channels(image);
    std::printf("#%02x%02x%02x\n", pixel[0], pixel[1], pixel[2]);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || !gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "usage: window_screenshot WINDOW-ID FILE.png X Y (with a display)\n");
        return 2;
    }
    GdkPixbuf* image = screenImage(std::strtoul(argv[1], nullptr, 0));
    const int x = std::atoi(argv[3]);
    const int y = std::atoi(argv[4]);
    if (!image || x < 0 || y < 0 || x >= gdk_pixbuf_get_width(image) || y >= gdk_pixbuf_get_height(image)) {
        std::fprintf(stderr, "window_screenshot: no window %s, or no pixel %d,%d in it\n", argv[1], x, y);
        return 1;
    }
    const bool saved = gdk_pixbuf_save(image, argv[2], "png", nullptr, nullptr);
    if (saved) printPixel(image, x, y);
    g_object_unref(image);
    return saved ? 0 : 1;
}
