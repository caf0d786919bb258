/*
 * Keeps one unfinished run in the store under a single key, so each write replaces the run before
 * it. Reading parses the text, treats an empty day as none, and then checks whether the run may
 * still be continued.
 */
#include "run_storage.hpp"

#include <algorithm>
#include <cstddef>

#include "levels.hpp"
#include "run_snapshot_json.hpp"

namespace tessmoor::app {

namespace {

constexpr int RUN_VERSION = 1;

bool mayContinue(const RunSnapshot& run, std::string_view today) {
    if (run.v != RUN_VERSION) return false;
    // A daily run is judged by its day alone; its level number is not checked.
    if (run.daily) return *run.daily == today;
    return run.level >= 0 && run.level < LEVEL_COUNT;
}

std::ptrdiff_t tilesLeft(const RunSnapshot& run) {
    // Matched tiles stay in the list marked as gone, so the list's size would count too many.
    return std::count_if(run.tiles.begin(), run.tiles.end(), [](const Tile& tile) { return !tile.gone; });
}

}  // namespace

std::optional<RunSnapshot> readRun(platform::Store& store, std::string_view today) {
    const std::optional<std::string> text = store.get(RUN_KEY);
    if (!text) return std::nullopt;
    std::optional<RunSnapshot> run = runSnapshotFromJson(*text);
    if (!run) return std::nullopt;
    // An empty day is no day: such a run is a level run everywhere it is used.
    if (run->daily && run->daily->empty()) run->daily.reset();
    // This check has to follow the reset above: an empty day would otherwise be compared with
    // today, and the level would go unchecked.
    if (!mayContinue(*run, today)) return std::nullopt;
    return run;
}

void writeRun(platform::Store& store, const RunSnapshot& run) { store.set(RUN_KEY, runSnapshotToJson(run)); }

void removeRun(platform::Store& store) { store.remove(RUN_KEY); }

std::string savedRunLabel(const std::optional<RunSnapshot>& run) {
    if (!run) return "";
    // The stored level counts from 0, so level 4 reads "Level 5".
    const std::string board = run->daily ? "Daily puzzle" : "Level " + std::to_string(run->level + 1);
    return board + " \u00B7 " + std::to_string(tilesLeft(*run)) + " tiles left";
}

}  // namespace tessmoor::app
