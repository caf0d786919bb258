/*
 * Asks GIO to launch the default application and throws its error text when that fails.
 */
#include "desktop/gtk/system_opener.hpp"

#include <gio/gio.h>

#include <stdexcept>
#include <string>

namespace tessmoor::shell {

void SystemOpener::open(const std::string& address) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) return;
    // Copied before the error that owns the text is freed.
    const std::string description = error->message;
    g_error_free(error);
    throw std::runtime_error(description);
}

}  // namespace tessmoor::shell
