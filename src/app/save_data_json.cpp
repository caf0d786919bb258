/*
 * Turns the progress record into JSON text and back. Reading parses the text, starts from the
 * default record and lets a small reader for each part take over what has the right kind. Writing
 * builds the object field by field in a fixed order. Fields with unknown names are carried through
 * as text in the extra members of the record, its daily part and its settings, so a load followed
 * by a save keeps them.
 */
#include "save_data_json.hpp"

#include <array>
#include <charconv>
#include <map>
#include <string>

#include "common/stored_json.hpp"

// The progress record as JSON text. A stored field of the wrong kind, or a map
// entry whose key or value is out of place, is passed over: the field keeps
// its default (the entry is left out) and is written back that way, while the
// rest of the record still loads. So no stored value can reach the game's
// arithmetic unchecked: a text as the win count, a star count of 7 that would
// open themes early, or a count too large to add one to.

namespace tessmoor::app {

namespace {

using stored_json::count;
using stored_json::field;
using stored_json::Json;

// These names must match the keys that saveFromJson reads and saveToJson writes. A known key left
// out here would also be gathered into extra, and then be handed to appendFields beside the field
// itself.
constexpr std::array<std::string_view, 9> SAVE_FIELDS = {"v",   "stars",   "best",  "daily",   "played",
                                                         "won", "matches", "theme", "settings"};
constexpr std::array<std::string_view, 4> DAILY_FIELDS = {"last", "wins", "streak", "best"};
constexpr std::array<std::string_view, 3> SETTINGS_FIELDS = {"sound", "music", "dim"};
constexpr long long MOST_STARS = 3;

// Like readText and readFlag, this leaves the target untouched when the stored value does not fit,
// so the caller must have put the default there first.
void readCount(const Json& record, const char* name, long long& into) {
    if (const auto value = count(field(record, name))) into = *value;
}

void readText(const Json& record, const char* name, std::string& into) {
    const Json* value = field(record, name);
    if (value != nullptr && value->is_string()) into = value->get<std::string>();
}

void readFlag(const Json& record, const char* name, bool& into) {
    const Json* value = field(record, name);
    if (value != nullptr && value->is_boolean()) into = value->get<bool>();
}

// A level key is the plain decimal text of an index 0..59: "07" or "60" are
// not level keys.
std::optional<int> levelIndex(const std::string& key) {
    int index = -1;
    const char* end = key.data() + key.size();
    const auto [stop, error] = std::from_chars(key.data(), end, index);
    // The stop test turns down "12a", where parsing ends before the a. An empty key fails with an
    // error, and "-1" parses but falls to the range test.
    if (error != std::errc() || stop != end || index < 0 || index >= LEVEL_COUNT) return std::nullopt;
    // Writing the number back catches other spellings of it: "-0" parses as 0 and passes the range
    // test, but its plain text is "0".
    if (std::to_string(index) != key) return std::nullopt;
    return index;
}

StarMap readStars(const Json* stored) {
    StarMap stars;
    if (stored == nullptr || !stored->is_object()) return stars;
    for (const auto& item : stored->items()) {
        const auto level = levelIndex(item.key());
        const auto value = count(&item.value());
        // A stored 0 is left out too, since a level without stars has no entry. The range test
        // comes before the cast, so the narrowing to int cannot change the value.
        if (level && value && *value >= 1 && *value <= MOST_STARS) stars[*level] = static_cast<int>(*value);
    }
    return stars;
}

std::map<int, long long> readLevelTimes(const Json* stored) {
    std::map<int, long long> times;
    if (stored == nullptr || !stored->is_object()) return times;
    for (const auto& item : stored->items()) {
        const auto level = levelIndex(item.key());
        const auto seconds = count(&item.value());
        if (level && seconds) times[*level] = *seconds;
    }
    return times;
}

// Only the value is tested here, as the keys are plain text: {"a": 5, "b": "x"} gives one entry, a
// with 5.
std::map<std::string, long long> readDayTimes(const Json* stored) {
    std::map<std::string, long long> times;
    if (stored == nullptr || !stored->is_object()) return times;
    for (const auto& item : stored->items())
        if (const auto seconds = count(&item.value())) times[item.key()] = *seconds;
    return times;
}

DailyProgress readDaily(const Json* stored) {
    DailyProgress daily;
    if (stored == nullptr || !stored->is_object()) return daily;
    readText(*stored, "last", daily.last);
    readCount(*stored, "wins", daily.wins);
    readCount(*stored, "streak", daily.streak);
    daily.best = readDayTimes(field(*stored, "best"));
    daily.extra = stored_json::unknownFields(*stored, DAILY_FIELDS);
    return daily;
}

Settings readSettings(const Json* stored) {
    Settings settings;
    if (stored == nullptr || !stored->is_object()) return settings;
    readFlag(*stored, "sound", settings.sound);
    readFlag(*stored, "music", settings.music);
    readFlag(*stored, "dim", settings.dim);
    settings.extra = stored_json::unknownFields(*stored, SETTINGS_FIELDS);
    return settings;
}

// A template because stars are held as int and times as long long. JSON keys are text, so index 7
// is written as "7", the one form levelIndex accepts back.
template <typename Count>
Json levelMapToJson(const std::map<int, Count>& byLevel) {
    Json out = Json::object();
    for (const auto& [level, value] : byLevel) out[std::to_string(level)] = value;
    return out;
}

Json dailyToJson(const DailyProgress& daily) {
    // best starts as an empty object, so a record without a daily time still writes {} for it.
    Json out = {{"last", daily.last}, {"wins", daily.wins}, {"streak", daily.streak}, {"best", Json::object()}};
    for (const auto& [day, seconds] : daily.best) out["best"][day] = seconds;
    stored_json::appendFields(out, daily.extra);
    return out;
}

Json settingsToJson(const Settings& settings) {
    Json out = {{"sound", settings.sound}, {"music", settings.music}, {"dim", settings.dim}};
    stored_json::appendFields(out, settings.extra);
    return out;
}

}  // namespace

// None means the text held no object at all; an empty object still gives a full record of
// defaults. The readers copy what they take, so the result does not depend on the parsed tree.
std::optional<SaveData> saveFromJson(std::string_view text) {
    const Json stored = stored_json::parse(text);
    if (!stored.is_object()) return std::nullopt;
    SaveData save = defaultSave();
    readCount(stored, "v", save.v);
    // Maps and nested parts are replaced whole: when missing they become empty or take their
    // struct's own defaults, not what defaultSave put there. The counts and the theme keep the
    // value from defaultSave.
    save.stars = readStars(field(stored, "stars"));
    save.best = readLevelTimes(field(stored, "best"));
    save.daily = readDaily(field(stored, "daily"));
    readCount(stored, "played", save.played);
    readCount(stored, "won", save.won);
    readCount(stored, "matches", save.matches);
    readText(stored, "theme", save.theme);
    save.settings = readSettings(field(stored, "settings"));
    save.extra = stored_json::unknownFields(stored, SAVE_FIELDS);
    return save;
}

std::string saveToJson(const SaveData& save) {
    Json out = {{"v", save.v},
                {"stars", levelMapToJson(save.stars)},
                {"best", levelMapToJson(save.best)},
                {"daily", dailyToJson(save.daily)},
                {"played", save.played},
                {"won", save.won},
                {"matches", save.matches},
                {"theme", save.theme},
                {"settings", settingsToJson(save.settings)}};
    stored_json::appendFields(out, save.extra);
    return stored_json::dump(out);
}

}  // namespace tessmoor::app
