/*
 * Reads and writes the stored record of one game. Reading starts from a MetaState holding the
 * defaults, and small readers take over a stored value only when it has the right type, so a
 * damaged field costs that field and not the record. Fields outside the known list are carried
 * along as text and put back on writing. The season and daily parts have readers and writers of
 * their own, which also serve the exchange with the service.
 */
#include "meta/meta_state.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "common/stored_json.hpp"

namespace tessmoor::meta {

namespace {

using stored_json::field;
using stored_json::Json;

// Every field that merged reads belongs here too; one left out would also be collected as unknown
// and handed to appendFields on writing.
constexpr std::array<std::string_view, 10> KNOWN = {"v",     "gems",    "inv",  "eq",     "fx",
                                                    "daily", "seasons", "pend", "synced", "seq"};

// A whole number, negative ones included, also when written as 3.0.
std::optional<long long> signedWhole(const Json* value) {
    if (const std::optional<long long> whole = stored_json::wholeNumber<long long>(value)) return whole;
    if (value == nullptr || !value->is_number_float()) return std::nullopt;
    const double number = value->get<double>();
    // 9007199254740991 is 2^53 - 1, up to which a double holds every whole number exactly. The
    // test must come before the cast, since casting NaN or an out-of-range double is undefined.
    // -3.0 gives -3, while 3.5 gives nothing.
    if (!std::isfinite(number) || number != std::floor(number) || std::fabs(number) > 9007199254740991.0)
        return std::nullopt;
    return static_cast<long long>(number);
}

// A missing or unsuitable value leaves into alone, so whatever the caller put there is the
// fallback.
void readWhole(const Json& record, const char* name, long long& into) {
    if (const std::optional<long long> whole = signedWhole(field(record, name))) into = *whole;
}

void readText(const Json& record, const char* name, std::string& into) {
    const Json* value = field(record, name);
    if (value != nullptr && value->is_string()) into = value->get<std::string>();
}

std::vector<int> readIndices(const Json* list) {
    std::vector<int> indices;
    if (list == nullptr || !list->is_array()) return indices;
    // Entries that are not whole numbers are skipped and the rest keep their order; unlike in
    // readTexts, repeats stay.
    for (const Json& index : *list)
        if (const std::optional<int> whole = stored_json::wholeNumber<int>(&index)) indices.push_back(*whole);
    return indices;
}

std::vector<std::string> readTexts(const Json* list) {
    std::vector<std::string> texts;
    if (list == nullptr || !list->is_array()) return texts;
    // Only the first of equal texts is kept: ["a", "b", "a"] gives a, b.
    for (const Json& text : *list)
        if (text.is_string() && std::find(texts.begin(), texts.end(), text.get<std::string>()) == texts.end())
            texts.push_back(text.get<std::string>());
    return texts;
}

std::vector<std::pair<std::string, std::string>> readEquipped(const Json* map) {
    std::vector<std::pair<std::string, std::string>> equipped;
    if (map == nullptr || !map->is_object()) return equipped;
    for (const auto& [slot, item] : map->items())
        if (item.is_string()) equipped.emplace_back(slot, item.get<std::string>());
    return equipped;
}

MetaState merged(const Json& record) {
    MetaState state;
    readWhole(record, "gems", state.gems);
    state.inv = readTexts(field(record, "inv"));
    state.eq = readEquipped(field(record, "eq"));
    readText(record, "fx", state.fx);
    state.daily = readDailyCycle(field(record, "daily"));
    if (const Json* seasons = field(record, "seasons"); seasons != nullptr && seasons->is_object())
        for (const auto& [key, progress] : seasons->items()) state.seasons.emplace(key, readSeasonProgress(progress));
    readWhole(record, "pend", state.pend);
    if (const Json* synced = field(record, "synced"); synced != nullptr && synced->is_boolean())
        state.synced = synced->get<bool>();
    readWhole(record, "seq", state.seq);
    state.unknown = stored_json::unknownFields(record, KNOWN);
    return state;
}

}  // namespace

SeasonProgress readSeasonProgress(const Json& record) {
    SeasonProgress progress;
    readWhole(record, "pts", progress.pts);
    progress.free = readIndices(field(record, "free"));
    progress.prem = readIndices(field(record, "prem"));
    return progress;
}

DailyCycle readDailyCycle(const Json* record) {
    DailyCycle daily;
    if (record == nullptr) return daily;
    readText(*record, "last", daily.last);
    long long step = 0;
    readWhole(*record, "step", step);
    // In C++ the remainder of a negative number is negative or zero, so 7 is added and the
    // remainder taken again: -1 gives 6, 7 gives 0 and 9 gives 2. The result always lies in 0 to
    // 6.
    daily.step = static_cast<int>(((step % 7) + 7) % 7);
    readWhole(*record, "total", daily.total);
    return daily;
}

Json seasonsJson(const std::map<std::string, SeasonProgress>& seasons) {
    // Made an object at once, so that an empty map is written as {} and not as null.
    Json map = Json::object();
    for (const auto& [key, progress] : seasons)
        map[key] = {{"pts", progress.pts}, {"free", progress.free}, {"prem", progress.prem}};
    return map;
}

Json dailyJson(const DailyCycle& daily) { return {{"last", daily.last}, {"step", daily.step}, {"total", daily.total}}; }

MetaState readMetaState(std::string_view text) {
    const Json record = stored_json::parse(text);
    const Json* version = field(record, "v");
    // The version is compared as a number: 1 and 1.0 pass, while "1", 2 or no version at all give
    // the plain defaults, and nothing else in the record is read.
    if (version == nullptr || !version->is_number() || *version != 1) return {};
    return merged(record);
}

std::string metaStateText(const MetaState& state) {
    Json eq = Json::object();
    for (const auto& [slot, item] : state.eq) eq[slot] = item;
    Json record = {{"v", state.v},
                   {"gems", state.gems},
                   {"inv", state.inv},
                   {"eq", eq},
                   {"fx", state.fx},
                   {"daily", dailyJson(state.daily)},
                   {"seasons", seasonsJson(state.seasons)},
                   {"pend", state.pend},
                   {"synced", state.synced},
                   {"seq", state.seq}};
    stored_json::appendFields(record, state.unknown);
    return stored_json::dump(record);
}

}  // namespace tessmoor::meta
