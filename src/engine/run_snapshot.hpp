#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tile.hpp"

namespace tessmoor {

// A game in progress as it is stored and resumed.
struct RunSnapshot {
    int v = 1;
    std::string layout;
    std::uint32_t seed = 0;
    std::vector<Tile> tiles;
    std::vector<IdPair> hist;
    double time = 0;
    int shuffles = 0;
    int hints = 0;
    int level = -1;
    std::optional<std::string> daily;  // absent for a level
    bool operator==(const RunSnapshot&) const = default;
};

}  // namespace tessmoor
