#include "web_benchmarks.hpp"

#include <optional>
#include <vector>

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include "autoplay_positions.hpp"
#include "dead_end_watch.hpp"
#include "levels.hpp"
#include "look_slots.hpp"
#include "meta/builtin_seasons.hpp"
#include "meta/looks_catalogue.hpp"
#include "meta/season_track.hpp"

namespace tessmoor::app {

namespace {

using emscripten::val;

constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr int TURTLE_LEVEL = 9;

GameApp* benchedGame = nullptr;
std::optional<SolverJob> backgroundSolve;

void renderFrame() {
    platform::Canvas& context = benchedGame->context();
    context.scaleBy(benchedGame->ratio());
    benchedGame->view().render(context, FRAME_SECONDS);
}

void ordinaryFrame() { renderFrame(); }

// A frame of a game in progress: the clock, the board and the heads-up display.
void playingFrame() {
    renderFrame();
    if (Board* board = benchedGame->flow().board()) {
        board->tick(FRAME_SECONDS);
        benchedGame->screens().updateHud(*board, benchedGame->flow().target());
    }
}

// Toggling the dimming changes the layer key, so the frame redraws every tile.
void layerFrame() {
    view::BoardView& view = benchedGame->view();
    view.setDimBlocked(!view.state().dimBlocked);
    renderFrame();
}

// A match and its undo in turn: each frame repaints the layer where the
// pair lies and where the neighbours' darkening changed.
void moveFrame() {
    if (Board* board = benchedGame->flow().board()) {
        const std::optional<TilePair> pair = board->hist().empty() ? board->hint() : std::nullopt;
        if (pair)
            board->match(*pair->first, *pair->second);
        else
            board->undo();
    }
    renderFrame();
}

// Alternating two themes makes every call paint all 42 faces.
void buildTiles() {
    static bool jade = false;
    jade = !jade;
    const view::ViewState& view = benchedGame->view().state();
    const double ratio = benchedGame->ratio();
    benchedGame->art().buildTiles(view.tw * ratio, view.th * ratio, view.d * ratio, view::THEMES[jade ? 1 : 0]);
}

// What the meta layer works out at start-up for today: the season, the
// catalogue of looks and the season's track.
void metaStart() {
    const std::optional<meta::ActiveSeason> season =
        meta::resolveSeason(meta::BUILTIN_SEASONS, *meta::parseDay("2027-01-10"));
    const std::vector<meta::LookItem> items = meta::buildCatalogue(LOOK_SLOTS, meta::BUILTIN_SEASONS.seasons);
    const std::vector<meta::TrackTier> track = meta::buildTrack(*season, LOOK_SLOTS, std::nullopt);
    if (items.empty() || track.empty()) val::global("console").call<void>("error", std::string("no catalogue"));
}

// The Turtle as a game deals it, for the searches a press on Hint or
// Shuffle starts.
const Board& turtle() {
    static const LevelDef level = levelDef(TURTLE_LEVEL);
    static const Board board(*level.layout, level.seed, level.kinds);
    return board;
}

// Hint: the search for a pair among the free tiles.
void hintSearch() {
    if (!turtle().hint()) val::global("console").call<void>("error", std::string("no hint"));
}

// Shuffle: the search for a clearable deal of every tile left, made on
// copies as a shuffle makes it (and as Hint asks on a board without pairs).
void shuffleSearch() {
    if (!turtle().canShuffle()) val::global("console").call<void>("error", std::string("no shuffle"));
}

// Solves every position the autoplayer meets on every level: the time of
// each in milliseconds and how many got each answer.
val solverTimes() {
    val times = val::array();
    int answers[3] = {};
    for (int level = 0; level < LEVEL_COUNT; ++level)
        for (const std::vector<Tile>& position : autoplayPositions(level)) {
            const double start = emscripten_get_now();
            const SolveResult result = solve(position);
            times.call<void>("push", emscripten_get_now() - start);
            ++answers[static_cast<int>(result.answer)];
        }
    val figures = val::object();
    figures.set("times", times);
    figures.set("clearable", answers[0]);
    figures.set("notClearable", answers[1]);
    figures.set("unknown", answers[2]);
    return figures;
}

// Starts a search, a slice at a time as a game runs it, on the first
// position met that a short search cannot settle.
void startHardSolve() {
    constexpr std::int64_t SHORT_SEARCH = 20000;
    for (int level = 0; level < LEVEL_COUNT; ++level)
        for (const std::vector<Tile>& position : autoplayPositions(level))
            if (solve(position, SHORT_SEARCH).answer == Solvability::Unknown) {
                backgroundSolve.emplace(position);
                return;
            }
}

// One slice of that search; true while it goes on.
bool solveSlice() { return backgroundSolve && !backgroundSolve->step(SEARCH_SLICE_POSITIONS); }

}  // namespace

void publishBenchmarks(GameApp& game) {
    benchedGame = &game;
    val hooks = val::object();
    hooks.set("frame", val::module_property("benchOrdinaryFrame"));
    hooks.set("playingFrame", val::module_property("benchPlayingFrame"));
    hooks.set("layerFrame", val::module_property("benchLayerFrame"));
    hooks.set("moveFrame", val::module_property("benchMoveFrame"));
    hooks.set("buildTiles", val::module_property("benchBuildTiles"));
    hooks.set("metaStart", val::module_property("benchMetaStart"));
    hooks.set("hintSearch", val::module_property("benchHintSearch"));
    hooks.set("shuffleSearch", val::module_property("benchShuffleSearch"));
    hooks.set("solverTimes", val::module_property("benchSolverTimes"));
    hooks.set("startHardSolve", val::module_property("benchStartHardSolve"));
    hooks.set("solveSlice", val::module_property("benchSolveSlice"));
    val::global("window").set("tmBench", hooks);
}

}  // namespace tessmoor::app

EMSCRIPTEN_BINDINGS(tessmoor_benchmarks) {
    emscripten::function("benchOrdinaryFrame", &tessmoor::app::ordinaryFrame);
    emscripten::function("benchPlayingFrame", &tessmoor::app::playingFrame);
    emscripten::function("benchLayerFrame", &tessmoor::app::layerFrame);
    emscripten::function("benchMetaStart", &tessmoor::app::metaStart);
    emscripten::function("benchMoveFrame", &tessmoor::app::moveFrame);
    emscripten::function("benchBuildTiles", &tessmoor::app::buildTiles);
    emscripten::function("benchHintSearch", &tessmoor::app::hintSearch);
    emscripten::function("benchShuffleSearch", &tessmoor::app::shuffleSearch);
    emscripten::function("benchSolverTimes", &tessmoor::app::solverTimes);
    emscripten::function("benchStartHardSolve", &tessmoor::app::startHardSolve);
    emscripten::function("benchSolveSlice", &tessmoor::app::solveSlice);
}
