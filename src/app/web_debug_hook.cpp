/*
 * Builds the window.tm object, through which page scripts read and drive the running game.
 * Publishing stores the game in a file-wide pointer that the bound functions go through, so it has
 * to come before any call that touches the game. State goes out as freshly built script values,
 * while tiles come back in as the objects handed out earlier, which are matched to the current
 * board. Arguments that name no known tile, layout, theme or level are refused with a script
 * error.
 */
#include "web_debug_hook.hpp"

#include <algorithm>
#include <cmath>

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include "autoplay.hpp"
#include "levels.hpp"
#include "run_snapshot_json.hpp"
#include "run_storage.hpp"
#include "themes.hpp"
#include "web_debug_hook_tiles.hpp"
#include "web_debug_hook_values.hpp"

namespace tessmoor::app {

namespace {

using emscripten::val;

GameApp* debugged = nullptr;
// Shared by the board and view getters and by the functions that take a tile, so an object from
// either getter is accepted.
HandedTiles handed;

// Read as properties: each read gives the current value.
constexpr const char* GETTERS[] = {"board", "ended", "save", "view", "ui"};
// Each name needs a binding of the same name with tm_ in front at the end of the file. Case
// matters: board is the getter for the current board, Board deals a new one.
constexpr const char* FUNCTIONS[] = {"tilePoint", "isFree",   "startLevel", "startDaily", "after", "botPlay",
                                     "Board",     "levelDef", "storeRun",   "readRun",    "art",   "buildTiles"};
constexpr double LARGEST_WHOLE_NUMBER = 9007199254740991;  // 2^53 - 1, the largest JavaScript counts exactly

// Throws a real script error of the named type, so the caller in the page can catch it; control
// never comes back here.
[[noreturn]] void refuse(const char* errorType, const std::string& message) {
    val::global(errorType).new_(message).throw_();
}

Board* currentBoard() { return debugged->flow().board(); }

// Each call makes a new object, so two reads of tm.board give different objects for one tile, and
// both still name it.
val handedTile(const Tile& tile) { return handed.give(tile, currentBoard()); }

// The tile of the current board that an object handed out by the hook stands for.
const Tile& tileOf(const val& object, const char* caller) {
    // With no current board nothing is found, so every object is refused.
    const Tile* tile = handed.find(object, currentBoard());
    if (!tile) refuse("TypeError", std::string(caller) + " takes a tile of the current board, one of tm.board.tiles");
    return *tile;
}

// A record's id, or the text itself.
std::string idOf(const val& value) {
    // Anything without a text id gives "", which the callers look up like any other id.
    if (value.isString()) return value.as<std::string>();
    if (value.isNull() || value.isUndefined()) return "";
    const val id = value["id"];
    return id.isString() ? id.as<std::string>() : "";
}

val boardNow() {
    const Board* current = currentBoard();
    return current ? boardValue(*current, handedTile) : val::null();
}

bool endedNow() { return debugged->flow().ended(); }
// The save passes through JSON text, so the script gets a copy and changing it leaves the game's
// save alone.
val saveNow() { return jsonValue(saveToJson(debugged->save())); }
val viewNow() { return viewValue(debugged->view().state(), handedTile); }
val screensNow() { return screensValue(debugged->screens()); }

val tilePoint(val tile) { return pointValue(debugged->tilePoint(tileOf(tile, "tm.tilePoint"))); }
bool isFree(val tile) { return currentBoard()->free(tileOf(tile, "tm.isFree")); }

// The entry points that change the game wake the frame loop first, as a
// player's press does.
void startLevel(int level) {
    debugged->wake();
    debugged->flow().startLevel(level);
}

void startDaily() {
    debugged->wake();
    debugged->flow().startDaily();
}

void after() {
    debugged->wake();
    debugged->flow().after();
}

void storeRun() {
    debugged->wake();
    debugged->flow().storeRun();
}

val storedRun() {
    const std::optional<RunSnapshot> run = debugged->flow().readRun();
    return run ? jsonValue(runSnapshotToJson(*run)) : val::null();
}

// Without a board this returns null before waking anything. Otherwise the autoplayer works on the
// live board itself, and the flow's after step then runs as it does for tm.after.
val botPlay() {
    Board* board = currentBoard();
    if (!board) return val::null();
    debugged->wake();
    // The qualified name is needed: plain botPlay would find this wrapper, which takes no
    // arguments.
    const BotResult result = tessmoor::botPlay(*board);
    debugged->flow().after();
    return botResultValue(result);
}

// A board dealt on its own, never played: its tiles name no tile of the current board.
val dealBoard(val layout, double seed, int kinds) {
    const Layout* found = findLayout(idOf(layout));
    if (!found) refuse("TypeError", "tm.Board takes a layout of tm.LAYOUTS or its id");
    // Written as a negated range so that NaN, which fails every comparison, is refused too. A seed
    // of 3.5 fails because its floor is 3; 3 passes and converts to an integer exactly.
    if (!(seed >= 0 && seed <= LARGEST_WHOLE_NUMBER && seed == std::floor(seed)))
        refuse("RangeError", "tm.Board takes a whole seed of 0 or more");
    return boardValue(Board(*found, static_cast<std::uint64_t>(seed), kinds), plainTile);
}

val levelDefinition(int index) {
    if (index < 0 || index >= LEVEL_COUNT)
        refuse("RangeError", "tm.levelDef takes a level index from 0 to " + std::to_string(LEVEL_COUNT - 1));
    return levelDefValue(levelDef(index));
}

val art() { return spriteCacheValue(debugged->art().art()); }

void buildTiles(double w, double h, double d, val theme) {
    const std::string id = idOf(theme);
    // Searches the list directly so that an unknown id is refused, rather than drawn as the first
    // theme as the themes screen does.
    const auto known = std::find_if(view::THEMES.begin(), view::THEMES.end(),
                                    [&](const view::Theme& entry) { return entry.id == id; });
    if (known == view::THEMES.end()) refuse("TypeError", "tm.buildTiles takes a theme of tm.THEMES or its id");
    debugged->art().buildTiles(w, h, d, *known);
}

// Looks the function up in the module at the moment of the call, so the bindings must be
// registered before the hook is published.
val bound(const char* name) { return val::module_property((std::string("tm_") + name).c_str()); }

// The property has a getter and no setter, so a script cannot replace it by assignment; being
// enumerable, it shows up when tm is listed.
void defineGetter(val& tm, const char* name) {
    val descriptor = val::object();
    descriptor.set("get", bound(name));
    descriptor.set("enumerable", true);
    val::global("Object").call<void>("defineProperty", tm, val(name), descriptor);
}

}  // namespace

void publishDebugHook(GameApp& game) {
    debugged = &game;
    val tm = val::object();
    for (const char* name : GETTERS) defineGetter(tm, name);
    for (const char* name : FUNCTIONS) tm.set(name, bound(name));
    tm.set("RUN_KEY", std::string(RUN_KEY));
    tm.set("THEMES", arrayOf(view::THEMES, themeValue));
    tm.set("LAYOUTS", arrayOf(LAYOUTS, layoutValue));
    val::global("window").set("tm", tm);
}

}  // namespace tessmoor::app

// The script names are the contract with the two name lists above; the C++ names may differ, as
// with readRun, which is storedRun here.
EMSCRIPTEN_BINDINGS(tessmoor_debug_hook) {
    using namespace tessmoor::app;
    emscripten::function("tm_board", &boardNow);
    emscripten::function("tm_ended", &endedNow);
    emscripten::function("tm_save", &saveNow);
    emscripten::function("tm_view", &viewNow);
    emscripten::function("tm_ui", &screensNow);
    emscripten::function("tm_tilePoint", &tilePoint);
    emscripten::function("tm_isFree", &isFree);
    emscripten::function("tm_startLevel", &startLevel);
    emscripten::function("tm_startDaily", &startDaily);
    emscripten::function("tm_after", &after);
    emscripten::function("tm_botPlay", &botPlay);
    emscripten::function("tm_Board", &dealBoard);
    emscripten::function("tm_levelDef", &levelDefinition);
    emscripten::function("tm_storeRun", &storeRun);
    emscripten::function("tm_readRun", &storedRun);
    emscripten::function("tm_art", &art);
    emscripten::function("tm_buildTiles", &buildTiles);
}
