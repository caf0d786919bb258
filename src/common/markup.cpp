/*
 * Builds markup by joining strings, with the other builders resting on attribute() and
 * escapeText(). Text must arrive unescaped, since a second escaping would show the reader "&amp;"
 * for "&", and finished markup is put in untouched.
 */
#include "common/markup.hpp"

namespace tessmoor::markup {

std::string escapeText(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        // Reads the original once and appends elsewhere, so the ampersand of an added reference is
        // not escaped again.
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
    // The leading space goes with the attribute, so callers can join results without testing for
    // empty ones. The name is not escaped and must be a plain attribute name.
    if (value.empty()) return "";
    return " " + std::string(name) + "=\"" + escapeText(value) + "\"";
}

namespace {

std::string pressedAttribute(std::optional<bool> pressed) {
    // None and false differ: false still writes the attribute, which marks a switch that is off.
    if (!pressed) return "";
    return attribute("aria-pressed", *pressed ? "true" : "false");
}

}  // namespace

std::string button(const ButtonParts& parts) {
    // parts.markup and parts.attributes go in as they are. The latter must begin with a space, as
    // attribute() gives it, or it would run into the attribute before it.
    return "<button" + attribute("class", parts.classes) + " type=\"button\"" + attribute("id", parts.id) +
           attribute(parts.actAttribute, parts.act) + attribute("data-arg", parts.arg) +
           attribute("aria-label", parts.label) + pressedAttribute(parts.pressed) + parts.attributes +
           (parts.disabled ? " disabled" : "") + ">" + parts.markup + "</button>";
}

std::string element(std::string_view name, std::string_view classes, std::string_view markup) {
    const std::string tag(name);
    return "<" + tag + attribute("class", classes) + ">" + std::string(markup) + "</" + tag + ">";
}

std::string textElement(std::string_view name, std::string_view classes, std::string_view text) {
    return element(name, classes, escapeText(text));
}

std::string shownAndSpoken(std::string_view name, std::string_view markup, std::string_view spokenText) {
    const std::string tag(name);
    return "<" + tag + " aria-hidden=\"true\">" + std::string(markup) + "</" + tag + ">" +
           textElement("span", "sr-only", spokenText);
}

std::string countOf(std::string_view number, long long count, std::string_view one, std::string_view many) {
    // Only exactly 1 takes the singular, so 0 gives "0 gems".
    return std::string(number) + " " + std::string(count == 1 ? one : many);
}

}  // namespace tessmoor::markup
