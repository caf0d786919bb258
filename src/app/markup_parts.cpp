#include "markup_parts.hpp"

#include "screen_markup.hpp"

namespace tessmoor::app::markup {

namespace {

std::string attribute(std::string_view name, std::string_view value) {
    if (value.empty()) return "";
    return " " + std::string(name) + "=\"" + escapeText(value) + "\"";
}

}  // namespace

std::string button(const ButtonSpec& parts) {
    return "<button" + attribute("class", parts.classes) + " type=\"button\"" + attribute("id", parts.id) +
           attribute("data-act", parts.act) + attribute("data-arg", parts.arg) + attribute("aria-label", parts.label) +
           (parts.disabled ? " disabled" : "") + ">" + parts.markup + "</button>";
}

std::string element(std::string_view name, std::string_view classes, std::string_view markup) {
    const std::string tag(name);
    return "<" + tag + attribute("class", classes) + ">" + std::string(markup) + "</" + tag + ">";
}

std::string textElement(std::string_view name, std::string_view classes, std::string_view text) {
    return element(name, classes, escapeText(text));
}

std::string labelOver(std::string_view label, std::string_view text) {
    return escapeText(label) + textElement("small", "", text);
}

std::string starRow(int lit, std::string_view starClasses) {
    std::string row;
    for (int star = 0; star < STARS_PER_LEVEL; ++star)
        row += "<i class=\"" + std::string(starClasses) + (star < lit ? " on" : "") + "\"></i>";
    return row;
}

std::string starPill(const SaveData& save) {
    return element("span", "pill gold", "<i class=\"st sm on\"></i>" + std::to_string(starTotal(save.stars)));
}

std::string backButton() { return button({.classes = "btn small ghost", .act = "menu", .markup = "← Back"}); }

std::string topbar(std::string_view markup) { return element("div", "topbar", markup); }

std::string screen(std::string_view classes, std::string_view markup) {
    return element("div", "screen " + std::string(classes), markup);
}

}  // namespace tessmoor::app::markup
