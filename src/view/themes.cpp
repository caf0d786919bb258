/*
 * Holds the fixed theme table and finds a theme by scanning it for an exact id.
 */
#include "themes.hpp"

namespace tessmoor::view {

// clang-format off
const std::array<Theme, 5> THEMES = {{
    {"ivory",  "Ivory",  0,   {"#fffaf0", "#efe4cc"}, "#c9a86a", {"#1f6b5a", "#0c3a30"}},
    {"jade",   "Jade",   20,  {"#f2fff7", "#cfeedd"}, "#3c9a6b", {"#24435e", "#0d1d30"}},
    {"night",  "Night",  50,  {"#e9ecff", "#c5cbef"}, "#5b63a8", {"#1c1530", "#08060f"}},
    {"sakura", "Sakura", 90,  {"#fff3f7", "#f7d3e0"}, "#c4587e", {"#5a2a3e", "#24101a"}},
    {"gold",   "Gold",   140, {"#fffbe8", "#f3e2a6"}, "#b08a1f", {"#3d2c06", "#170f02"}},
}};
// clang-format on

const Theme& themeById(std::string_view id) {
    for (const Theme& theme : THEMES)
        if (theme.id == id) return theme;
    // The fallback is whichever row stands first, so Ivory, which needs 0 stars, has to stay
    // there. The reference points into the table itself, not a copy.
    return THEMES[0];
}

}  // namespace tessmoor::view
