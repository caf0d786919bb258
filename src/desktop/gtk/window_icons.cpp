/*
 * Fetches the packed PNG from the asset table, decodes it once and scales that one image to each
 * of ICON_SIZES. A missing or undecodable image throws before the window's icons are touched.
 */
#include "desktop/gtk/window_icons.hpp"

#include <stdexcept>
#include <string>

#include "desktop/gtk/gobject_handle.hpp"
#include "desktop/icon_sizes.hpp"
#include "serving/page_serving.hpp"

namespace tessmoor::shell {
namespace {

constexpr std::string_view ICON_PATH = "/icon-512.png";

GObjectHandle<GdkPixbuf> decodedImage(const std::string& bytes) {
    GObjectHandle<GdkPixbufLoader> loader(gdk_pixbuf_loader_new_with_type("png", nullptr));
    const auto* data = reinterpret_cast<const guchar*>(bytes.data());
    // Closing tells the loader that the data is complete, so an image cut short can still fail
    // here after every write succeeded.
    const bool decoded = gdk_pixbuf_loader_write(loader.get(), data, bytes.size(), nullptr) &&
                         gdk_pixbuf_loader_close(loader.get(), nullptr);
    GdkPixbuf* image = decoded ? gdk_pixbuf_loader_get_pixbuf(loader.get()) : nullptr;
    if (!image) throw std::runtime_error("the program's icon image does not decode");
    // The loader owns the image, so a reference of its own lets it outlive the loader.
    return GObjectHandle<GdkPixbuf>(GDK_PIXBUF(g_object_ref(image)));
}

}  // namespace

void setWindowIcons(GtkWindow* window, AssetTable table) {
    const Response icon = serve(table, ICON_PATH, "");
    if (icon.mediaType != "image/png") throw std::runtime_error("the program's icon image is not packed");
    const GObjectHandle<GdkPixbuf> largest = decodedImage(icon.body);

    GList* icons = nullptr;
    for (int size : ICON_SIZES) {
        icons = g_list_append(icons, gdk_pixbuf_scale_simple(largest.get(), size, size, GDK_INTERP_HYPER));
    }
    gtk_window_set_icon_list(window, icons);
    // GTK keeps its own references to the icons, so the list and this function's references are
    // released.
    g_list_free_full(icons, g_object_unref);
}

}  // namespace tessmoor::shell
