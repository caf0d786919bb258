#include "run_snapshot_json.hpp"

#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

namespace tessmoor {

namespace {

using Json = nlohmann::ordered_json;

Json tileToJson(const Tile& t) {
    return Json{{"id", t.id}, {"x", t.x}, {"y", t.y}, {"z", t.z}, {"kind", t.kind}, {"gone", t.gone}};
}

// A stored record must hold whole numbers that fit their fields.
template <typename Int>
Int wholeNumber(const Json& field) {
    if (!field.is_number_integer()) throw std::invalid_argument("not a whole number");
    const auto value = field.get<std::int64_t>();
    if (field.is_number_unsigned() && field.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw std::out_of_range("number too large");
    if (value < std::numeric_limits<Int>::min() || value > static_cast<std::int64_t>(std::numeric_limits<Int>::max()))
        throw std::out_of_range("number out of range");
    return static_cast<Int>(value);
}

int intAt(const Json& j, const char* name) { return wholeNumber<int>(j.at(name)); }

const Json& arrayAt(const Json& j, const char* name) {
    const Json& field = j.at(name);
    if (!field.is_array()) throw std::invalid_argument(name);
    return field;
}

Tile tileFromJson(const Json& j) {
    return {intAt(j, "id"), intAt(j, "x"), intAt(j, "y"), intAt(j, "z"), intAt(j, "kind"), j.at("gone").get<bool>()};
}

}  // namespace

std::string runSnapshotToJson(const RunSnapshot& run) {
    Json tiles = Json::array();
    for (const Tile& t : run.tiles) tiles.push_back(tileToJson(t));
    Json hist = Json::array();
    for (const IdPair& pair : run.hist) hist.push_back(Json::array({pair[0], pair[1]}));
    Json j{{"v", run.v},           {"layout", run.layout}, {"seed", run.seed},         {"tiles", tiles},
           {"hist", hist},         {"time", run.time},     {"shuffles", run.shuffles}, {"hints", run.hints},
           {"level", run.level}};
    if (run.daily) j["daily"] = *run.daily;
    return j.dump();
}

std::optional<RunSnapshot> runSnapshotFromJson(std::string_view text) {
    try {
        const Json j = Json::parse(text);
        if (!j.is_object()) return std::nullopt;
        RunSnapshot run;
        run.v = intAt(j, "v");
        run.layout = j.at("layout").get<std::string>();
        run.seed = wholeNumber<std::uint32_t>(j.at("seed"));
        for (const Json& tile : arrayAt(j, "tiles")) run.tiles.push_back(tileFromJson(tile));
        for (const Json& pair : arrayAt(j, "hist")) {
            if (!pair.is_array() || pair.size() != 2) return std::nullopt;
            run.hist.push_back({wholeNumber<int>(pair[0]), wholeNumber<int>(pair[1])});
        }
        run.time = j.at("time").get<double>();
        run.shuffles = intAt(j, "shuffles");
        run.hints = intAt(j, "hints");
        run.level = intAt(j, "level");
        if (j.contains("daily") && !j.at("daily").is_null()) run.daily = j.at("daily").get<std::string>();
        return run;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace tessmoor
