/*
 * Sorts the page's surroundings into a platform word by ordered tests, the desktop ones first, and
 * chooses the service base from that word.
 */
#include "platform_detection.hpp"

namespace tessmoor::app {

std::string_view detectPlatform(bool hasBridge, std::string_view hostName, std::string_view protocol,
                                std::string_view port, bool mobileShellNative) {
    if (hasBridge || hostName == SHELL_HOST_NAME) return DESKTOP_PLATFORM;
    // Requiring an empty port keeps a local server at, say, localhost:8443 from counting as the
    // shell.
    const bool servedByMobileShell = protocol == "https:" && hostName == "localhost" && port.empty();
    if (mobileShellNative || servedByMobileShell) return "android";
    return "web";
}

std::string_view serviceBase(std::string_view platform, std::string_view configuredBase) {
    return platform == "web" ? std::string_view{} : configuredBase;
}

}  // namespace tessmoor::app
