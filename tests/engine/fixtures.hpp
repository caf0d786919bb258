#pragma once

#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "board.hpp"

namespace tessmoor::testing {

// Changes a fixture board through its stored form, as a resumed run would:
// the change must keep the board's rule that the alive tiles pair up.
inline void arrange(Board& board, const std::function<void(RunSnapshot&)>& change) {
    RunSnapshot run = board.snapshot();
    change(run);
    if (!board.restore(run)) throw std::logic_error("the arranged board breaks the board's rule");
}

// Gives the tiles of a fixture board the kinds listed, in id order.
inline void setKinds(Board& board, std::initializer_list<int> kinds) {
    arrange(board, [kinds](RunSnapshot& run) {
        std::size_t i = 0;
        for (int kind : kinds) run.tiles.at(i++).kind = kind;
    });
}

inline std::vector<Tile*> pointersTo(std::vector<Tile>& tiles) {
    std::vector<Tile*> out;
    for (Tile& t : tiles) out.push_back(&t);
    return out;
}

inline std::vector<int> kindsOf(const Board& board) {
    std::vector<int> out;
    for (const Tile& t : board.tiles()) out.push_back(t.kind);
    return out;
}

}  // namespace tessmoor::testing
