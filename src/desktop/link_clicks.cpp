/*
 * Judges a click by its button, keys and address, then by whether it asks for a new window.
 */
#include "desktop/link_clicks.hpp"

#include "common/ascii_case.hpp"
#include "desktop/url_opening.hpp"

namespace tessmoor::shell {
namespace {

bool asksForNewWindow(const LinkClick& click) {
    // The anchor's own target wins: "_self" under a base target of "_blank" stays "_self".
    const std::string& target = click.target.empty() ? click.baseTarget : click.target;
    return equalIgnoringAsciiCase(target, "_blank") || click.ctrl || click.shift;
}

}  // namespace

bool opensInSystemBrowser(const LinkClick& click) {
    const bool plainPrimaryClick = !click.alreadyHandled && click.button == 0 && !click.meta && !click.alt;
    return plainPrimaryClick && !click.address.empty() && asksForNewWindow(click) && isOpenableAddress(click.address);
}

}  // namespace tessmoor::shell
