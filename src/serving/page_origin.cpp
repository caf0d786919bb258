/*
 * Recognises addresses of the page origin by prefix and returns the remainder as a view into the
 * caller's text.
 */
#include "serving/page_origin.hpp"

namespace tessmoor::shell {

std::optional<std::string_view> pageRequestPath(std::string_view address) {
    const std::string origin = std::string(PAGE_SCHEME).append("://").append(PAGE_HOST);
    if (!address.starts_with(origin)) return std::nullopt;
    const std::string_view rest = address.substr(origin.size());
    // Without this test, a longer host name that merely begins with PAGE_HOST would pass.
    if (!rest.empty() && rest.find_first_of("/?#") != 0) return std::nullopt;
    return rest;
}

}  // namespace tessmoor::shell
