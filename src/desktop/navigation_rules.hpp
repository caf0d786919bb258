#pragma once

#include <string_view>

namespace tessmoor::shell {

// What the window does with an address that something in the page asks it
// to go to (a link, a script, a form, a refresh, a new window, a drop).
enum class NavigationVerdict {
    Load,         // a file of the page origin: the game's own page
    OpenOutside,  // an openable address: handed to the system, never loaded here
    Refuse,       // anything else: nothing happens
};

// Only the game's own origin ever loads in the window; web, mail and phone
// addresses go to the system's handler instead, and every other is refused.
NavigationVerdict judgeNavigation(std::string_view address);

}  // namespace tessmoor::shell
