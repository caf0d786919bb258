#pragma once

#include <string_view>

namespace tessmoor::app {

// The host name of the desktop program's page origin.
inline constexpr std::string_view SHELL_HOST_NAME = "tessmoor.localhost";

// The platform word of the desktop program this page is built for.
#ifdef TESSMOOR_DESKTOP_PLATFORM
inline constexpr std::string_view DESKTOP_PLATFORM = TESSMOOR_DESKTOP_PLATFORM;
#else
inline constexpr std::string_view DESKTOP_PLATFORM = "linux";
#endif

// Where the page runs: the desktop word when the shell's bridge is there or
// the page comes from the shell's host name; otherwise "android" when a
// mobile shell reports a native platform or the page comes over HTTPS from
// "localhost" without a port; otherwise "web". `protocol` is the page
// address's scheme with its colon ("https:"), `port` empty for the default.
std::string_view detectPlatform(bool hasBridge, std::string_view hostName, std::string_view protocol,
                                std::string_view port, bool mobileShellNative);

// The base address of the game service's requests: empty on the web (the
// page's own origin answers), otherwise the configured HTTPS base.
std::string_view serviceBase(std::string_view platform, std::string_view configuredBase);

}  // namespace tessmoor::app
