#include <string>
#include <vector>

#include "markup_parts.hpp"
#include "screen_markup.hpp"
#include "themes.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

// What of the chosen theme still shows, by whether a look is worn over its
// tiles and over its table.
constexpr const char* CHOSEN_NOTES[2][2] = {{"In use", "Tiles in use"}, {"Table in use", "Under your looks"}};

std::string themeNote(const view::Theme& theme, bool inUse, bool open, const WornLooks& worn) {
    if (inUse) return CHOSEN_NOTES[!worn.tiles.empty()][!worn.table.empty()];
    if (open) return "Use";
    return std::to_string(theme.stars) + " stars";
}

// The line that names the looks worn over the chosen theme; "" for none.
std::string wornLine(const WornLooks& worn, const view::Theme& inUse) {
    std::vector<std::string> names;
    for (const std::string* name : {&worn.tiles, &worn.table})
        if (!name->empty()) names.push_back(*name);
    if (names.empty()) return "";
    const std::string text = names.size() == 1
                                 ? "Your " + names[0] + " is in use over " + inUse.name + "."
                                 : "Your " + names[0] + " and " + names[1] + " are in use over " + inUse.name + ".";
    return textElement("p", "sub", text);
}

std::string themeCell(const view::Theme& theme, const view::Theme& inUse, int total, const WornLooks& worn) {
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
                             textElement("small", "", themeNote(theme, chosen, open, worn)),
                   .disabled = !open});
}

}  // namespace

std::string themesScreen(const SaveData& save, const WornLooks& worn) {
    const int total = starTotal(save.stars);
    // A saved id that names no theme is drawn as the first theme, so that one shows as in use.
    const view::Theme& inUse = view::themeById(save.theme);
    std::string cells;
    for (const view::Theme& theme : view::THEMES) cells += themeCell(theme, inUse, total, worn);
    return screen("panel-screen",
                  topbar(backButton() + starPill(save)) + "<h1>Themes</h1>" +
                      "<p class=\"sub\">Earn stars to open new tile and table themes. Seasonal themes arrive with "
                      "updates.</p>" +
                      wornLine(worn, inUse) + element("div", "theme-grid", cells));
}

}  // namespace tessmoor::app
