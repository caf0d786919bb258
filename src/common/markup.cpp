#include "common/markup.hpp"

namespace tessmoor::markup {

std::string escapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '&': escaped += "&amp;"; break;
            case '<': escaped += "&lt;"; break;
            case '>': escaped += "&gt;"; break;
            case '"': escaped += "&quot;"; break;
            case '\'': escaped += "&#39;"; break;
            default: escaped += c;
        }
    }
    return escaped;
}

std::string attribute(std::string_view name, std::string_view value) {
    if (value.empty()) return "";
    return " " + std::string(name) + "=\"" + escapeText(value) + "\"";
}

namespace {

std::string pressedAttribute(std::optional<bool> pressed) {
    if (!pressed) return "";
    return attribute("aria-pressed", *pressed ? "true" : "false");
}

}  // namespace

std::string button(const ButtonParts& parts) {
    return "<button" + attribute("class", parts.classes) + " type=\"button\"" + attribute("id", parts.id) +
           attribute(parts.actAttribute, parts.act) + attribute("data-arg", parts.arg) +
           attribute("aria-label", parts.label) + pressedAttribute(parts.pressed) +
           (parts.disabled ? " disabled" : "") + ">" + parts.markup + "</button>";
}

std::string element(std::string_view name, std::string_view classes, std::string_view markup) {
    const std::string tag(name);
    return "<" + tag + attribute("class", classes) + ">" + std::string(markup) + "</" + tag + ">";
}

std::string textElement(std::string_view name, std::string_view classes, std::string_view text) {
    return element(name, classes, escapeText(text));
}

}  // namespace tessmoor::markup
