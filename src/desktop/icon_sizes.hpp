#pragma once

#include <array>

namespace tessmoor::shell {

// The pixel sizes of the program's icon group: the window's icons and the
// icons installed for the desktop.
inline constexpr std::array<int, 7> ICON_SIZES{16, 24, 32, 48, 64, 128, 256};

}  // namespace tessmoor::shell
