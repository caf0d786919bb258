#include "web_debug_hook_tiles.hpp"

#include <cstdint>

#include "web_debug_hook_values.hpp"

namespace tessmoor::app {

using emscripten::val;

namespace {

// A board is known by its place in memory and by its deal: a later board
// may take the place of an earlier one, but then it is dealt differently
// (or it is the very same deal, with the same tiles at the same places).
std::string boardKey(const Board* board) {
    if (!board) return "";
    return std::to_string(reinterpret_cast<std::uintptr_t>(board)) + "|" + std::string(board->layout->id) + "|" +
           std::to_string(board->seed) + "|" + std::to_string(board->level) + "|" + board->daily.value_or("");
}

bool holds(const Board& board, const Tile& tile) {
    const auto index = static_cast<std::size_t>(tile.id);
    return index < board.tiles().size() && &board.tiles()[index] == &tile;
}

}  // namespace

val HandedTiles::give(const Tile& tile, const Board* current) {
    follow(current);
    val object = plainTile(tile);
    if (current && holds(*current, tile)) ids_.call<void>("set", object, tile.id);
    return object;
}

const Tile* HandedTiles::find(const val& object, Board* current) {
    follow(current);
    if (!current || !ids_.call<bool>("has", object)) return nullptr;
    return &current->tiles()[ids_.call<val>("get", object).as<std::size_t>()];
}

// Forgets every object handed out for another board.
void HandedTiles::follow(const Board* current) {
    std::string key = boardKey(current);
    if (!ids_.isUndefined() && key == boardKey_) return;
    ids_ = val::global("WeakMap").new_();
    boardKey_ = std::move(key);
}

}  // namespace tessmoor::app
