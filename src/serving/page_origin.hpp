#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tessmoor::shell {

// The page's origin in the web view. On Linux it is a URI scheme of the
// shell's own with a host, standing in for a plain-HTTP origin on the
// shell's local host name: "tessmoor://tessmoor.localhost/". A backend that
// serves over plain HTTP uses the same host name, which the page recognises
// as the desktop program's.
inline constexpr std::string_view PAGE_SCHEME = "tessmoor";
inline constexpr std::string_view PAGE_HOST = "tessmoor.localhost";

// The path (with its query text) that an address of the page origin asks
// for, such as "/assets/index.css?v=2"; nothing for any other origin.
std::optional<std::string_view> pageRequestPath(std::string_view address);

// The address of a page file of the shell's origin, `path` without its
// leading "/".
inline std::string pageAddress(std::string_view path) {
    return std::string(PAGE_SCHEME).append("://").append(PAGE_HOST).append("/").append(path);
}

}  // namespace tessmoor::shell
