#pragma once

#include <string>
#include <string_view>

namespace tessmoor::shell {

// The per-user folder in which the web view keeps the page's data, named
// after the program's identifier: "$XDG_DATA_HOME/<identifier>", or
// "$HOME/.local/share/<identifier>" when XDG_DATA_HOME is unset, empty or
// relative (the XDG base directory rules ignore relative paths). Throws
// std::runtime_error when neither gives an absolute folder.
std::string webDataFolder(std::string_view xdgDataHome, std::string_view home, std::string_view identifier);

}  // namespace tessmoor::shell
