/*
 * Builds the theme to draw with by overwriting just the colours the equipped looks supply.
 */
#include "effective_theme.hpp"

namespace tessmoor::view {

Theme effectiveTheme(std::string_view savedThemeId, const Look* tileLook, const Look* tableLook) {
    const Theme& base = themeById(savedThemeId);
    if (!tileLook && !tableLook) return base;

    // A copy, since base is a const reference; fields no look replaces keep the saved theme's
    // values.
    Theme theme = base;
    theme.id = "pm-" + (tileLook ? tileLook->id : base.id) + "-" + (tableLook ? tableLook->id : base.id);
    if (tileLook) {
        theme.face = {tileLook->palette.light, tileLook->palette.glow};
        theme.edge = tileLook->palette.base;
    }
    if (tableLook) theme.table = {tableLook->palette.base, tableLook->palette.deep};
    return theme;
}

}  // namespace tessmoor::view
