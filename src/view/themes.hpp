#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tessmoor::view {

// Colours of the tiles and the table; opened by the star total.
struct Theme {
    std::string id;
    std::string name;
    int stars;
    std::array<std::string, 2> face;   // gradient from the top left to the bottom right corner
    std::string edge;                  // the tile's side
    std::array<std::string, 2> table;  // radial gradient, centre then rim
};

extern const std::array<Theme, 5> THEMES;

// The theme with this id, or the first (Ivory) when there is none.
const Theme& themeById(std::string_view id);

}  // namespace tessmoor::view
