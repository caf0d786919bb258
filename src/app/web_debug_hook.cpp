#include "web_debug_hook.hpp"

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "autoplay.hpp"
#include "levels.hpp"
#include "run_snapshot_json.hpp"
#include "run_storage.hpp"
#include "themes.hpp"

namespace tessmoor::app {

namespace {

using emscripten::val;

GameApp* debugged = nullptr;

val parsedJson(const std::string& text) { return val::global("JSON").call<val>("parse", text); }

val boardRecord() {
    const Board* board = debugged->flow().board();
    if (!board) return val::null();
    return parsedJson(runSnapshotToJson(board->snapshot()));
}

Tile* tileById(int id) {
    Board* board = debugged->flow().board();
    if (!board || id < 0 || static_cast<std::size_t>(id) >= board->tiles.size()) return nullptr;
    return &board->tiles[static_cast<std::size_t>(id)];
}

bool isFree(int id) {
    const Tile* tile = tileById(id);
    return tile && debugged->flow().board()->free(*tile);
}

val tilePoint(int id) {
    const Tile* tile = tileById(id);
    if (!tile) return val::null();
    const view::Point point = debugged->tilePoint(*tile);
    val out = val::object();
    out.set("x", point.x);
    out.set("y", point.y);
    return out;
}

void startLevel(int level) { debugged->flow().startLevel(level); }
void startDaily() { debugged->flow().startDaily(); }
void after() { debugged->flow().after(); }
bool ended() { return debugged->flow().ended(); }
void storeRun() { debugged->flow().storeRun(); }
val save() { return parsedJson(saveToJson(debugged->save())); }

val readStoredRun() {
    const std::optional<RunSnapshot> run = debugged->flow().readRun();
    return run ? parsedJson(runSnapshotToJson(*run)) : val::null();
}

val botPlay() {
    Board* board = debugged->flow().board();
    if (!board) return val::null();
    const BotResult result = tessmoor::botPlay(*board);
    debugged->flow().after();
    val out = val::object();
    out.set("won", result.won);
    out.set("shuffles", result.shuffles);
    out.set("left", result.left);
    return out;
}

val levelDefinition(int index) {
    const LevelDef def = levelDef(std::clamp(index, 0, LEVEL_COUNT - 1));
    val out = val::object();
    out.set("index", def.index);
    out.set("name", def.name);
    out.set("layout", std::string(def.layout->id));
    out.set("kinds", def.kinds);
    out.set("target", def.target);
    out.set("seed", static_cast<double>(def.seed));
    return out;
}

val viewState() {
    const view::BoardView& v = debugged->view();
    val out = val::object();
    out.set("tw", v.tw);
    out.set("th", v.th);
    out.set("d", v.d);
    out.set("ox", v.ox);
    out.set("oy", v.oy);
    out.set("dimBlocked", v.dimBlocked);
    out.set("theme", v.theme.id);
    out.set("selected", v.selected ? v.selected->id : -1);
    out.set("nope", v.nope && v.nopeT > 0 ? v.nope->id : -1);
    out.set("hint", v.hint ? val::array(std::vector<int>{v.hint->first->id, v.hint->second->id}) : val::null());
    return out;
}

val uiState() {
    const Screens& screens = debugged->screens();
    val out = val::object();
    out.set("saved", screens.saved);
    out.set("chapter", screens.chapter);
    out.set("resetArmed", screens.resetArmed);
    out.set("paused", screens.paused());
    return out;
}

val art() {
    const view::SpriteCache& cache = debugged->art().art();
    val out = val::object();
    out.set("w", cache.w);
    out.set("h", cache.h);
    out.set("d", cache.d);
    out.set("theme", cache.theme);
    out.set("faces", static_cast<int>(cache.faces.size()));
    return out;
}

void buildTiles(double w, double h, double d, const std::string& themeId) {
    debugged->art().buildTiles(w, h, d, view::themeById(themeId));
}

val themes() {
    val out = val::array();
    for (const view::Theme& theme : view::THEMES) {
        val entry = val::object();
        entry.set("id", theme.id);
        entry.set("name", theme.name);
        entry.set("stars", theme.stars);
        out.call<void>("push", entry);
    }
    return out;
}

val layouts() {
    val out = val::array();
    for (const Layout& layout : LAYOUTS) {
        val entry = val::object();
        entry.set("id", std::string(layout.id));
        entry.set("name", std::string(layout.name));
        entry.set("tiles", tileCount(layout));
        out.call<void>("push", entry);
    }
    return out;
}

}  // namespace

void publishDebugHook(GameApp& game) {
    debugged = &game;
    val tm = val::object();
    for (const char* name : {"board", "isFree", "tilePoint", "startLevel", "startDaily", "after", "botPlay", "levelDef",
                             "ended", "save", "storeRun", "readRun", "art", "buildTiles", "view", "ui"})
        tm.set(name, val::module_property((std::string("tm_") + name).c_str()));
    tm.set("RUN_KEY", std::string(RUN_KEY));
    tm.set("THEMES", themes());
    tm.set("LAYOUTS", layouts());
    val::global("window").set("tm", tm);
}

}  // namespace tessmoor::app

EMSCRIPTEN_BINDINGS(tessmoor_debug_hook) {
    using namespace tessmoor::app;
    emscripten::function("tm_board", &boardRecord);
    emscripten::function("tm_isFree", &isFree);
    emscripten::function("tm_tilePoint", &tilePoint);
    emscripten::function("tm_startLevel", &startLevel);
    emscripten::function("tm_startDaily", &startDaily);
    emscripten::function("tm_after", &after);
    emscripten::function("tm_botPlay", &botPlay);
    emscripten::function("tm_levelDef", &levelDefinition);
    emscripten::function("tm_ended", &ended);
    emscripten::function("tm_save", &save);
    emscripten::function("tm_storeRun", &storeRun);
    emscripten::function("tm_readRun", &readStoredRun);
    emscripten::function("tm_art", &art);
    emscripten::function("tm_buildTiles", &buildTiles);
    emscripten::function("tm_view", &viewState);
    emscripten::function("tm_ui", &uiState);
}
