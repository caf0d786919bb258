#pragma once

#include <string>
#include <string_view>

#include "themes.hpp"

namespace tessmoor::view {

// The five colours of a season or a look.
struct Palette {
    std::string base;
    std::string deep;
    std::string light;
    std::string accent;
    std::string glow;
};

// What the theme merge reads of an equipped look.
struct Look {
    std::string id;
    Palette palette;
};

// The saved theme (Ivory when the id is unknown) changed by the equipped
// looks: a tile look recolours the faces and sides, a table look the table.
// Without looks it is the saved theme's own record; with any, its id is
// "pm-{tile look or theme id}-{table look or theme id}", so every cache keyed
// by the id paints afresh.
Theme effectiveTheme(std::string_view savedThemeId, const Look* tileLook, const Look* tableLook);

}  // namespace tessmoor::view
