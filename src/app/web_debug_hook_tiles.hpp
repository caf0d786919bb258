#pragma once

#include <string>

#include <emscripten/val.h>

#include "board.hpp"

namespace tessmoor::app {

// The tile objects the debug hook hands out for the current board, and the
// tile each one stands for. Only these name a tile: a number, a copy, or a
// tile object of an earlier board names none.
class HandedTiles {
public:
    // The tile as a plain object, remembered when it is a tile of current.
    emscripten::val give(const Tile& tile, const Board* current);
    // The tile of current that the object was handed out for, or none.
    const Tile* find(const emscripten::val& object, Board* current);

private:
    void follow(const Board* current);

    // Objects as keys, tile ids as values; weak, so old objects can go.
    emscripten::val ids_ = emscripten::val::undefined();
    std::string boardKey_;
};

}  // namespace tessmoor::app
