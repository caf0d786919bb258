#pragma once

#include <functional>
#include <string>

#include <emscripten/val.h>

#include "autoplay.hpp"
#include "board.hpp"
#include "board_view.hpp"
#include "layouts.hpp"
#include "levels.hpp"
#include "screens.hpp"
#include "themes.hpp"
#include "tile_art.hpp"

namespace tessmoor::app {

// The game's records as plain JavaScript values, for the debug hook. Tiles
// are made by the caller, so that it can tell them apart later.
using TileValue = std::function<emscripten::val(const Tile&)>;

emscripten::val jsonValue(const std::string& text);
emscripten::val plainTile(const Tile& tile);
emscripten::val boardValue(const Board& board, const TileValue& tile);
emscripten::val viewValue(const view::ViewState& view, const TileValue& tile);
emscripten::val screensValue(const Screens& screens);
emscripten::val spriteCacheValue(const view::SpriteCache& cache);
emscripten::val themeValue(const view::Theme& theme);
emscripten::val layoutValue(const Layout& layout);
emscripten::val levelDefValue(const LevelDef& def);
emscripten::val botResultValue(const BotResult& result);
emscripten::val pointValue(const view::Point& point);

// Every entry of a table as one array.
template <typename Table, typename Convert>
emscripten::val arrayOf(const Table& table, Convert convert) {
    emscripten::val out = emscripten::val::array();
    for (const auto& entry : table) out.call<void>("push", convert(entry));
    return out;
}

}  // namespace tessmoor::app
