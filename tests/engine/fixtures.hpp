#pragma once

#include <initializer_list>
#include <vector>

#include "board.hpp"

namespace tessmoor::testing {

// Gives the tiles of a fixture board the kinds listed, in id order.
inline void setKinds(Board& board, std::initializer_list<int> kinds) {
    std::size_t i = 0;
    for (int kind : kinds) board.tiles.at(i++).kind = kind;
}

inline std::vector<Tile*> pointersTo(std::vector<Tile>& tiles) {
    std::vector<Tile*> out;
    for (Tile& t : tiles) out.push_back(&t);
    return out;
}

inline std::vector<int> kindsOf(const Board& board) {
    std::vector<int> out;
    for (const Tile& t : board.tiles) out.push_back(t.kind);
    return out;
}

}  // namespace tessmoor::testing
