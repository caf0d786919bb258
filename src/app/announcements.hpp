#pragma once

#include <string>

#include "screen_markup.hpp"

namespace tessmoor::app {

// What the live region says to a player who cannot see the board. Kinds are
// tile kind ids.

// The tile under the keyboard focus: "Bamboo 5, free", "East wind,
// blocked"; a flower or a season says that its whole group matches it.
std::string focusAnnouncement(int kind, bool free);

// "Matched two Red dragons. 52 tiles left."
std::string matchAnnouncement(int firstKind, int secondKind, int tilesLeft);

// "Hint: two Bamboo 5s are free to match."
std::string hintAnnouncement(int firstKind, int secondKind);

// "Level 3 cleared in 2:15 with 3 stars. New best time!"
std::string resultAnnouncement(const Results& results);

}  // namespace tessmoor::app
