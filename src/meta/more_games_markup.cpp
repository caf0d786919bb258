/*
 * Picks a few of the maker's other games for the day and renders them as buttons. The day's number
 * sets where in the list the choice starts, so the same day and list give the same games without
 * any stored state. moreGamesHtml() turns that choice into markup, either from a given list or
 * from the built-in one.
 */
#include <algorithm>
#include <charconv>

#include "meta/panel_parts.hpp"
#include "meta/results_extras.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::escapeText;

namespace {

constexpr std::string_view DEFAULT_COLOUR = "#2ea9d5";

// 2027-01-03 as 20270103; 0 for a text that is not a day.
unsigned long long dayNumber(std::string_view day) {
    std::string digits;
    std::remove_copy(day.begin(), day.end(), std::back_inserter(digits), '-');
    unsigned long long number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    // The whole text must have been read: letters after the digits, an empty text or a number too
    // large all give 0.
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// A rounded square in the game's colour; an SVG, whose fill needs no style.
std::string gameIcon(const MakerGame& game) {
    const std::string_view colour = game.colour.empty() ? DEFAULT_COLOUR : game.colour;
    return "<svg class=\"pm-game-ico\" width=\"30\" height=\"30\" viewBox=\"0 0 30 30\" aria-hidden=\"true\">"
           "<rect width=\"30\" height=\"30\" rx=\"8\"" +
           markup::attribute("fill", colour) + "/></svg>";
}

std::string gameButton(const MakerGame& game) {
    return parts::control({.classes = "pm-game",
                           .act = "game",
                           .arg = std::string(game.id),
                           .markup = gameIcon(game) + element("span", "pm-game-text",
                                                              "<b>" + escapeText(game.id) + "</b><small>" +
                                                                  escapeText(game.title) + "</small>")});
}

}  // namespace

std::vector<MakerGame> chooseMoreGames(std::span<const MakerGame> games, std::string_view hostGame,
                                       std::string_view day, int count) {
    std::vector<MakerGame> others;
    std::copy_if(games.begin(), games.end(), std::back_inserter(others),
                 [hostGame](const MakerGame& game) { return game.id != hostGame; });
    // Checked first because the modulo below needs a list that is not empty, and because a
    // negative count would turn into a huge one when cast.
    if (others.empty() || count <= 0) return {};
    const std::size_t n = others.size();
    // With five other games 20270103 starts at index 3 and the next day at index 4.
    const std::size_t start = dayNumber(day) % n;
    std::vector<MakerGame> chosen;
    for (std::size_t r = 0; r < std::min(static_cast<std::size_t>(count), n); ++r) {
        // Steps of three spread the choice: from index 3 of five, three rounds take 3, 1 and 4.
        // When the list's length is a multiple of three the steps come round early; the repeats
        // are dropped and fewer than `count` games may be returned.
        const MakerGame& game = others[(start + 3 * r) % n];
        const bool repeat =
            std::any_of(chosen.begin(), chosen.end(), [&game](const MakerGame& taken) { return taken.id == game.id; });
        if (!repeat) chosen.push_back(game);
    }
    return chosen;
}

std::string moreGamesHtml(std::span<const MakerGame> games, std::string_view hostGame, std::string_view day,
                          int count) {
    std::string buttons;
    for (const MakerGame& game : chooseMoreGames(games, hostGame, day, count)) buttons += gameButton(game);
    return element("div", "pm-more",
                   element("small", "pm-more-cap", "More pelmora games") + element("div", "pm-games", buttons));
}

std::string moreGamesHtml(std::string_view hostGame, std::string_view day, int count) {
    return moreGamesHtml(MAKER_GAMES, hostGame, day, count);
}

}  // namespace tessmoor::meta
