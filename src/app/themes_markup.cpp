#include "markup_parts.hpp"
#include "screen_markup.hpp"
#include "themes.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

std::string themeNote(const view::Theme& theme, bool inUse, bool open) {
    if (inUse) return "In use";
    if (open) return "Use";
    return std::to_string(theme.stars) + " stars";
}

std::string themeCell(const view::Theme& theme, const view::Theme& inUse, int total) {
    const bool chosen = &theme == &inUse;
    const bool open = theme.stars <= total;
    std::string classes = "theme";
    if (chosen) classes += " sel";
    if (!open) classes += " locked";
    return button({.classes = classes,
                   .act = "theme",
                   .arg = theme.id,
                   .markup = "<span class=\"sw sw-" + escapeText(theme.id) + "\"></span>" +
                             textElement("b", "", theme.name) +
                             textElement("small", "", themeNote(theme, chosen, open)),
                   .disabled = !open});
}

}  // namespace

std::string themesScreen(const SaveData& save) {
    const int total = starTotal(save.stars);
    // A saved id that names no theme is drawn as the first theme, so that one shows as in use.
    const view::Theme& inUse = view::themeById(save.theme);
    std::string cells;
    for (const view::Theme& theme : view::THEMES) cells += themeCell(theme, inUse, total);
    return screen("panel-screen",
                  topbar(backButton() + starPill(save)) + "<h1>Themes</h1>" +
                      "<p class=\"sub\">Earn stars to open new tile and table themes. Seasonal themes arrive with "
                      "updates.</p>" +
                      element("div", "theme-grid", cells));
}

}  // namespace tessmoor::app
