#pragma once

#include <vector>

#include "tile.hpp"

namespace tessmoor {

// The positions the autoplayer meets while it clears a level (seeded by the
// level's index): the dealt board and the board after each of its moves or
// shuffles. The solver's figures are taken on them.
std::vector<std::vector<Tile>> autoplayPositions(int level);

}  // namespace tessmoor
