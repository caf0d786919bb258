#pragma once

#include <string>

namespace tessmoor::shell {

// What the page knows about a click when it reaches the shell's click
// handler.
struct LinkClick {
    bool alreadyHandled = false;  // the page cancelled its default action
    int button = 0;               // 0 is the primary button
    bool meta = false;
    bool alt = false;
    bool ctrl = false;
    bool shift = false;
    // The address of the anchor the click lies on (or inside), resolved
    // against the document; empty when there is no anchor with an address.
    std::string address;
    std::string target;      // the anchor's target attribute
    std::string baseTarget;  // the target of the document's base element
};

// Whether the shell takes the click over and opens the address in the
// system browser: an unhandled primary click without Meta or Alt, on an
// anchor with an openable address, whose target (or else the base target)
// is "_blank" or with Ctrl or Shift held. The injected click handler
// (link_clicks.js) applies the same rule in the page.
bool opensInSystemBrowser(const LinkClick& click);

}  // namespace tessmoor::shell
