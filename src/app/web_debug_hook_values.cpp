/*
 * Converts the game's structures into plain script objects, field by field or by way of their JSON
 * text. Everything is copied at the time of the call, so a script that changes a result does not
 * change the game. Functions that meet tiles take a tile converter from the caller: the debug hook
 * passes one that remembers the objects it hands out, or plainTile when the tiles should name
 * nothing. The larger converters are built from the smaller ones, so a view contains a whole board
 * and a theme.
 */
#include "web_debug_hook_values.hpp"

#include "run_snapshot_json.hpp"

namespace tessmoor::app {

using emscripten::val;

namespace {

// Each view is copied into a std::string first, the text type that the bindings convert to a
// script string.
val textArray(const std::vector<std::string_view>& texts) {
    return arrayOf(texts, [](std::string_view text) { return val(std::string(text)); });
}

val colourPair(const std::array<std::string, 2>& colours) {
    return arrayOf(colours, [](const std::string& colour) { return val(colour); });
}

val layerValue(const LayoutLayer& layer) {
    val out = val::object();
    out.set("rows", textArray(layer.rows));
    out.set("dx", layer.dx);
    out.set("dy", layer.dy);
    return out;
}

// The pointer is tested before the converter runs, since the converter takes a reference; no tile
// becomes null in the script.
val tileOrNull(const Tile* tile, const TileValue& value) { return tile ? value(*tile) : val::null(); }

// The ghost's tile pointer is followed without a test, so it must be set.
val ghostValue(const view::Ghost& ghost, const TileValue& tile) {
    val out = val::object();
    out.set("t", tile(*ghost.t));
    out.set("age", ghost.age);
    out.set("x", ghost.x);
    out.set("y", ghost.y);
    return out;
}

}  // namespace

// The page's own parser builds the object, so text that is not valid JSON raises a script error
// here.
val jsonValue(const std::string& text) { return val::global("JSON").call<val>("parse", text); }

// The gone flag is as it was when the object was made; read the board again to see later matches.
val plainTile(const Tile& tile) {
    val out = val::object();
    out.set("id", tile.id);
    out.set("x", tile.x);
    out.set("y", tile.y);
    out.set("z", tile.z);
    out.set("kind", tile.kind);
    out.set("gone", tile.gone);
    return out;
}

// The stored form of a run holds every field of the board; its layout is
// written as the layout's id.
val boardValue(const Board& board, const TileValue& tile) {
    val out = jsonValue(runSnapshotToJson(board.snapshot()));
    // Sets tiles last, replacing any field of that name from the snapshot, so the list holds
    // objects made by the caller's converter.
    out.set("tiles", arrayOf(board.tiles(), tile));
    return out;
}

val viewValue(const view::ViewState& view, const TileValue& tile) {
    val out = val::object();
    out.set("W", view.W);
    out.set("H", view.H);
    out.set("dpr", view.dpr);
    out.set("top", view.top);
    out.set("bottom", view.bottom);
    out.set("tw", view.tw);
    out.set("th", view.th);
    out.set("d", view.d);
    out.set("ox", view.ox);
    out.set("oy", view.oy);
    out.set("minX", view.minX);
    out.set("minY", view.minY);
    // The board goes through the same converter as the selected, focused and hinted tiles, yet
    // each conversion makes its own object: compare tiles by id, not by identity.
    out.set("b", view.b ? boardValue(*view.b, tile) : val::null());
    out.set("theme", themeValue(view.theme));
    out.set("dimBlocked", view.dimBlocked);
    out.set("selected", tileOrNull(view.selected, tile));
    out.set("focused", tileOrNull(view.focused, tile));
    // A hint becomes an array of exactly two tiles in the pair's order, or null when there is
    // none.
    out.set("hint", view.hint ? arrayOf(std::array{view.hint->first, view.hint->second},
                                        [&](const Tile* t) { return tile(*t); })
                              : val::null());
    out.set("hintT", view.hintT);
    out.set("ghosts", arrayOf(view.ghosts, [&](const view::Ghost& ghost) { return ghostValue(ghost, tile); }));
    out.set("nope", tileOrNull(view.nope, tile));
    out.set("nopeT", view.nopeT);
    out.set("time", view.time);
    return out;
}

val screensValue(const Screens& screens) {
    val out = val::object();
    out.set("saved", screens.saved);
    out.set("chapter", screens.chapter);
    out.set("resetArmed", screens.resetArmed);
    out.set("paused", screens.paused());
    return out;
}

// The images themselves stay on the page's side; their number stands in.
val spriteCacheValue(const view::SpriteCache& cache) {
    val out = val::object();
    out.set("w", cache.w);
    out.set("h", cache.h);
    out.set("d", cache.d);
    out.set("faces", static_cast<int>(cache.faces.size()));
    out.set("theme", cache.theme);
    return out;
}

val themeValue(const view::Theme& theme) {
    val out = val::object();
    out.set("id", theme.id);
    out.set("name", theme.name);
    out.set("stars", theme.stars);
    out.set("face", colourPair(theme.face));
    out.set("edge", theme.edge);
    out.set("table", colourPair(theme.table));
    return out;
}

val layoutValue(const Layout& layout) {
    val out = val::object();
    out.set("id", std::string(layout.id));
    out.set("name", std::string(layout.name));
    out.set("layers", arrayOf(layout.layers, layerValue));
    return out;
}

val levelDefValue(const LevelDef& def) {
    val out = val::object();
    out.set("index", def.index);
    // The layout is written out in full with its layers, unlike in a board value, where it is only
    // the id.
    out.set("layout", layoutValue(*def.layout));
    out.set("kinds", def.kinds);
    out.set("target", def.target);
    // Passed as a double so the script gets an ordinary number. Whole numbers are exact up to
    // 2^53; beyond that they may round, as 9007199254740993 would arrive as 9007199254740992.
    out.set("seed", static_cast<double>(def.seed));
    out.set("name", def.name);
    return out;
}

val botResultValue(const BotResult& result) {
    val out = val::object();
    out.set("won", result.won);
    out.set("shuffles", result.shuffles);
    out.set("left", result.left);
    return out;
}

val pointValue(const view::Point& point) {
    val out = val::object();
    out.set("x", point.x);
    out.set("y", point.y);
    return out;
}

}  // namespace tessmoor::app
