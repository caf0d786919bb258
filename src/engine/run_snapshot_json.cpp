/*
 * Turns a game in progress into JSON text and back. Writing builds the tile and history arrays
 * first and then the enclosing object. Reading goes the other way: it parses the text, checks the
 * scalar fields, then fills the two lists, and any failure along the way gives up the whole
 * record, so a caller gets a complete run or none.
 */
#include "run_snapshot_json.hpp"

#include <cstdint>

#include "common/stored_json.hpp"

// Reading never throws: the page is built without exception handling, and a
// stored record comes from outside, so every value is checked before use.
namespace tessmoor {

namespace {

using stored_json::field;
using stored_json::Json;
using stored_json::wholeNumber;

Json tileToJson(const Tile& t) {
    return Json{{"id", t.id}, {"x", t.x}, {"y", t.y}, {"z", t.z}, {"kind", t.kind}, {"gone", t.gone}};
}

std::optional<int> intAt(const Json& j, const char* name) { return wholeNumber<int>(field(j, name)); }

std::optional<Tile> tileFromJson(const Json& j) {
    const auto id = intAt(j, "id"), x = intAt(j, "x"), y = intAt(j, "y"), z = intAt(j, "z"), kind = intAt(j, "kind");
    const Json* gone = field(j, "gone");
    // The null test on gone must come before its type test, and both before the value is read
    // below.
    if (!id || !x || !y || !z || !kind || !gone || !gone->is_boolean()) return std::nullopt;
    return Tile{*id, *x, *y, *z, *kind, gone->get<bool>()};
}

// Stops at the first bad entry and leaves the earlier ones in out, so the caller must drop out
// when this returns false.
bool readTiles(const Json* tiles, std::vector<Tile>& out) {
    if (!tiles || !tiles->is_array()) return false;
    for (const Json& entry : *tiles) {
        const std::optional<Tile> tile = tileFromJson(entry);
        if (!tile) return false;
        out.push_back(*tile);
    }
    return true;
}

bool readHistory(const Json* hist, std::vector<IdPair>& out) {
    if (!hist || !hist->is_array()) return false;
    for (const Json& pair : *hist) {
        // The shape is tested before the elements are indexed: [3, 7] passes, while [3] or [3, 7,
        // 9] fails the whole history.
        if (!pair.is_array() || pair.size() != 2) return false;
        const auto a = wholeNumber<int>(&pair[0]), b = wholeNumber<int>(&pair[1]);
        if (!a || !b) return false;
        out.push_back({*a, *b});
    }
    return true;
}

}  // namespace

std::string runSnapshotToJson(const RunSnapshot& run) {
    Json tiles = Json::array();
    for (const Tile& t : run.tiles) tiles.push_back(tileToJson(t));
    Json hist = Json::array();
    for (const IdPair& pair : run.hist) hist.push_back(Json::array({pair[0], pair[1]}));
    Json j{{"v", run.v},       {"layout", run.layout},     {"seed", run.seed},   {"tiles", tiles},    {"hist", hist},
           {"time", run.time}, {"shuffles", run.shuffles}, {"hints", run.hints}, {"level", run.level}};
    // Absence of the key is what marks a run without a daily; no null is written.
    if (run.daily) j["daily"] = *run.daily;
    return stored_json::dump(j);
}

std::optional<RunSnapshot> runSnapshotFromJson(std::string_view text) {
    const Json j = stored_json::parse(text);
    if (!j.is_object()) return std::nullopt;
    RunSnapshot run;
    const auto v = intAt(j, "v"), shuffles = intAt(j, "shuffles"), hints = intAt(j, "hints"), level = intAt(j, "level");
    const auto seed = wholeNumber<std::uint32_t>(field(j, "seed"));
    const Json* layout = field(j, "layout");
    const Json* time = field(j, "time");
    // Everything dereferenced further down is checked here, so a required field added to the
    // record needs its test in this condition too.
    if (!v || !shuffles || !hints || !level || !seed || !layout || !layout->is_string() || !time || !time->is_number())
        return std::nullopt;
    // Both lists are read straight into run; a half-filled one is discarded with it on failure.
    if (!readTiles(field(j, "tiles"), run.tiles) || !readHistory(field(j, "hist"), run.hist)) return std::nullopt;
    run.v = *v;
    run.layout = layout->get<std::string>();
    run.seed = *seed;
    run.time = time->get<double>();
    run.shuffles = *shuffles;
    run.hints = *hints;
    run.level = *level;
    // A missing key and an explicit null both leave daily empty, but a value of another type, such
    // as a number, rejects the record.
    if (const Json* daily = field(j, "daily"); daily && !daily->is_null()) {
        if (!daily->is_string()) return std::nullopt;
        run.daily = daily->get<std::string>();
    }
    return run;
}

}  // namespace tessmoor
