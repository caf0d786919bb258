// Saves what an X window shows as a PNG image and prints the colour of each
// pixel asked for as "#rrggbb", one a line:
//
//   window_screenshot WINDOW-ID FILE.png X Y [X Y ...]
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

bool holdsPixel(GdkPixbuf* image, int x, int y) {
    return x >= 0 && y >= 0 && x < gdk_pixbuf_get_width(image) && y < gdk_pixbuf_get_height(image);
}

// Prints the pixels at the points `coordinates` lists (x, y, x, y, ...);
// false, printing nothing, when one lies outside the image.
bool printPixels(GdkPixbuf* image, char** coordinates, int count) {
    for (int i = 0; i < count; i += 2) {
        if (!holdsPixel(image, std::atoi(coordinates[i]), std::atoi(coordinates[i + 1]))) {
            std::fprintf(stderr, "window_screenshot: no pixel %s,%s in the window\n", coordinates[i],
                         coordinates[i + 1]);
            return false;
        }
    }
    for (int i = 0; i < count; i += 2) printPixel(image, std::atoi(coordinates[i]), std::atoi(coordinates[i + 1]));
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc % 2 == 0 || !gtk_init_check(nullptr, nullptr)) {
        std::fprintf(stderr, "usage: window_screenshot WINDOW-ID FILE.png X Y [X Y ...] (with a display)\n");
        return 2;
    }
    GdkPixbuf* image = screenImage(std::strtoul(argv[1], nullptr, 0));
    if (!image) {
        std::fprintf(stderr, "window_screenshot: no window %s\n", argv[1]);
        return 1;
    }
    const bool saved =
        gdk_pixbuf_save(image, argv[2], "png", nullptr, nullptr) && printPixels(image, argv + 3, argc - 3);
    g_object_unref(image);
    return saved ? 0 : 1;
}
