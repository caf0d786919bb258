#pragma once

#include <string>
#include <string_view>

#include "meta/meta_types.hpp"
#include "themes.hpp"

namespace tessmoor::view {

// The merge reads only a look's id and palette.
using Look = meta::LookItem;

// The saved theme (Ivory when the id is unknown) changed by the equipped
// looks: a tile look recolours the faces and sides, a table look the table.
// Without looks it is the saved theme's own record; with any, its id is
// "pm-{tile look or theme id}-{table look or theme id}", so every cache keyed
// by the id paints afresh.
Theme effectiveTheme(std::string_view savedThemeId, const Look* tileLook, const Look* tableLook);

}  // namespace tessmoor::view
