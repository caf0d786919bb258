/*
 * Builds the share button and the message to share. The message has two wordings, chosen by
 * whether the whole text mentions "daily", and either one leaves out its score part when no score
 * is given.
 */
#include <algorithm>
#include <cctype>

#include "meta/panel_parts.hpp"
#include "meta/results_extras.hpp"

namespace tessmoor::meta {

namespace {

// The cast matters because isspace is undefined for negative values, which a plain char can hold
// for bytes outside ASCII.
bool blank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Only narrows the view, so the result points into the caller's text and must not outlive it.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

bool mentionsDaily(std::string_view text) {
    // Works on a lower-case copy, so "Daily" and "DAILY" match too.
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("daily") != std::string::npos;
}

// The heading without one closing "!" or ".".
std::string_view withoutStop(std::string_view heading) {
    if (!heading.empty() && (heading.back() == '!' || heading.back() == '.')) heading.remove_suffix(1);
    return heading;
}

}  // namespace

std::string shareHtml(std::string_view text) {
    return parts::control({.classes = "pm-share",
                           .act = "share",
                           .arg = std::string(text),
                           .markup = "<i class=\"pm-ico-plane\" aria-hidden=\"true\"></i>Challenge a friend"});
}

std::string shareText(std::string_view heading, std::optional<std::string_view> score, std::string_view wholeText,
                      std::string_view title) {
    const std::string game(title);
    const std::optional<std::string> shown =
        score ? std::optional<std::string>(std::string(trimmed(*score))) : std::nullopt;
    if (mentionsDaily(wholeText))
        return "I finished today's " + game + " daily challenge" + (shown ? " with " + *shown : "") +
               ". Can you beat me?";
    // Trimming comes first so that a stop before trailing blanks is found: " Board cleared! " with
    // score "120" and title "Tiles" gives "Board cleared in Tiles: 120. Can you beat me?"
    return std::string(withoutStop(trimmed(heading))) + " in " + game + (shown ? ": " + *shown : "") +
           ". Can you beat me?";
}

}  // namespace tessmoor::meta
