// make-icon-theme SOURCE.png NAME DIR: writes the program's icon, scaled
// from SOURCE.png to every size of the icon group, as an icon theme tree:
// DIR/16x16/apps/NAME.png ... DIR/256x256/apps/NAME.png.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "desktop/icon_sizes.hpp"

namespace {

// The folders are made before saving because gdk_pixbuf_save does not create them; folders that
// already exist are accepted, so a second run writes over the icons of the first.
void writeScaled(GdkPixbuf* source, int size, const std::filesystem::path& file) {
    std::filesystem::create_directories(file.parent_path());
    GdkPixbuf* scaled = gdk_pixbuf_scale_simple(source, size, size, GDK_INTERP_HYPER);
    GError* error = nullptr;
    const bool saved = gdk_pixbuf_save(scaled, file.c_str(), "png", &error, nullptr);
    // Released before the result is looked at, so the throw below cannot leak the scaled image.
    g_object_unref(scaled);
    if (!saved) {
        // The message belongs to the error object, so it is copied before g_error_free releases
        // it.
        const std::string reason = error->message;
        g_error_free(error);
        throw std::runtime_error("cannot write " + file.string() + ": " + reason);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: make-icon-theme SOURCE.png NAME DIR\n";
        return 2;
    }
    GError* error = nullptr;
    GdkPixbuf* source = gdk_pixbuf_new_from_file(argv[1], &error);
    if (!source) {
        std::cerr << "make-icon-theme: cannot read " << argv[1] << ": " << error->message << '\n';
        g_error_free(error);
        return 1;
    }
    // The source is a plain GObject reference that no destructor gives back, so the handler and
    // the normal end each release it. The first size that fails ends the run, and the sizes
    // written before it stay in DIR.
    try {
        for (int size : tessmoor::shell::ICON_SIZES) {
            const std::string folder = std::to_string(size) + "x" + std::to_string(size);
            writeScaled(source, size,
                        std::filesystem::path(argv[3]) / folder / "apps" / (std::string(argv[2]) + ".png"));
        }
    } catch (const std::exception& failure) {
        std::cerr << "make-icon-theme: " << failure.what() << '\n';
        g_object_unref(source);
        return 1;
    }
    g_object_unref(source);
    return 0;
}
