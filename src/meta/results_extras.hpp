#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "meta/maker_games.hpp"

// What the meta layer adds to the host's results screen: the share button
// and the row of the maker's other games.
namespace tessmoor::meta {

// The "Challenge a friend" button, which shares the text.
std::string shareHtml(std::string_view text);

// The text a results screen shares, from its parts: its heading, its score
// when it shows one, all of its text (which tells a daily challenge) and the
// game's title.
std::string shareText(std::string_view heading, std::optional<std::string_view> score, std::string_view wholeText,
                      std::string_view title);

// Up to `count` games other than the host's own, rotated by the day
// ("YYYY-MM-DD") so that the row changes from one day to the next.
std::vector<MakerGame> chooseMoreGames(std::span<const MakerGame> games, std::string_view hostGame,
                                       std::string_view day, int count);

std::string moreGamesHtml(std::span<const MakerGame> games, std::string_view hostGame, std::string_view day,
                          int count = 4);
// The row of pelmora's games.
std::string moreGamesHtml(std::string_view hostGame, std::string_view day, int count = 4);

}  // namespace tessmoor::meta
