/*
 * Tests an address against the page origin first, then the openable schemes, and refuses what
 * passes neither.
 */
#include "desktop/navigation_rules.hpp"

#include "serving/page_origin.hpp"
#include "desktop/url_opening.hpp"

namespace tessmoor::shell {

NavigationVerdict judgeNavigation(std::string_view address) {
    if (pageRequestPath(address)) return NavigationVerdict::Load;
    if (isOpenableAddress(address)) return NavigationVerdict::OpenOutside;
    return NavigationVerdict::Refuse;
}

}  // namespace tessmoor::shell
