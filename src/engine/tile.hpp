#pragma once

#include <array>

namespace tessmoor {

struct Tile {
    int id;
    int x;
    int y;
    int z;
    int kind = -1;  // -1 only until the deal ends
    bool gone = false;
    bool operator==(const Tile&) const = default;
};

using IdPair = std::array<int, 2>;

}  // namespace tessmoor
