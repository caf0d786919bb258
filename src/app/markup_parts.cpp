/*
 * Small builders that the screens join into whole pages; each returns finished markup and keeps no
 * state.
 */
#include "markup_parts.hpp"

#include "screen_markup.hpp"

namespace tessmoor::app::markup {

// Both lines are plain text and get escaped, so markup passed in would show as characters.
std::string labelOver(std::string_view label, std::string_view text) {
    return escapeText(label) + textElement("small", "", text);
}

std::string starRow(int lit, std::string_view starClasses) {
    std::string row;
    // With lit at 2, stars 0 and 1 get " on" and star 2 does not. A lit of 0 or less lights none,
    // and 3 or more lights all.
    for (int star = 0; star < STARS_PER_LEVEL; ++star)
        row += "<i class=\"" + std::string(starClasses) + (star < lit ? " on" : "") + "\"></i>";
    return row;
}

std::string starPill(const SaveData& save) {
    const int stars = starTotal(save.stars);
    const std::string number = std::to_string(stars);
    return element(
        "span", "pill gold",
        "<i class=\"st sm on\"></i>" + shownAndSpoken("span", number, countOf(number, stars, "star", "stars")));
}

std::string backButton() {
    return button({.classes = "btn small ghost", .act = "menu", .markup = "<span aria-hidden=\"true\">←</span> Back"});
}

std::string topbar(std::string_view markup) { return element("div", "topbar", markup); }

std::string screen(std::string_view classes, std::string_view markup) {
    return element("div", "screen " + std::string(classes), markup);
}

}  // namespace tessmoor::app::markup
