/*
 * Turns JSON into SharedProgress and back, refusing input as a whole rather than repairing it.
 * readProgress() hands each field to its own reader, and these go down to integerIn() and textOf()
 * for single values. An empty optional means malformed and travels up unchanged, while an absent
 * field becomes an empty value, so the two cases stay distinct for the caller.
 */
#include "service/protocol_json.hpp"

#include "service/protocol_forms.hpp"

namespace tessmoor::service::protocol_json {

namespace {

using stored_json::field;

// The field `name` of an object from 0 to `high`, 0 when it is absent.
std::optional<long long> integerOr0(const Json& record, const char* name, long long high) {
    const Json* value = field(record, name);
    // Only absence gives 0: a value that is present but of the wrong type or out of range gives
    // none, which callers treat as a refusal.
    return value == nullptr ? 0 : integerIn(value, 0, high);
}

std::optional<std::vector<std::string>> readInventory(const Json* value) {
    if (value == nullptr) return std::vector<std::string>{};
    // The size is checked before the loop, so an oversized array is refused without reading its
    // items.
    if (!value->is_array() || value->size() > MAX_ITEMS) return std::nullopt;
    std::vector<std::string> items;
    for (const Json& item : *value) {
        const std::string* id = textOf(&item);
        // One bad id refuses the whole inventory; nothing is skipped.
        if (id == nullptr || !isItemId(*id)) return std::nullopt;
        items.push_back(*id);
    }
    return items;
}

std::optional<std::vector<int>> readTiers(const Json* value) {
    if (value == nullptr) return std::vector<int>{};
    if (!value->is_array() || value->size() > TIER_COUNT) return std::nullopt;
    std::vector<int> tiers;
    for (const Json& tier : *value) {
        // Tiers are indexes counted from 0, so TIER_COUNT itself is already out of range.
        const std::optional<long long> index = integerIn(&tier, 0, TIER_COUNT - 1);
        if (!index) return std::nullopt;
        tiers.push_back(static_cast<int>(*index));
    }
    return tiers;
}

std::optional<SeasonProgress> readSeason(const Json& value) {
    if (!value.is_object()) return std::nullopt;
    const std::optional<long long> points = integerOr0(value, "pts", MAX_COUNT);
    std::optional<std::vector<int>> free = readTiers(field(value, "free"));
    std::optional<std::vector<int>> prem = readTiers(field(value, "prem"));
    // The optionals must be tested before they are dereferenced below.
    if (!points || !free || !prem) return std::nullopt;
    return SeasonProgress{*points, std::move(*free), std::move(*prem)};
}

std::optional<std::map<std::string, SeasonProgress>> readSeasons(const Json* value) {
    if (value == nullptr) return std::map<std::string, SeasonProgress>{};
    if (!value->is_object() || value->size() > MAX_SEASONS) return std::nullopt;
    std::map<std::string, SeasonProgress> seasons;
    for (const auto& item : value->items()) {
        std::optional<SeasonProgress> season = readSeason(item.value());
        // The key is input as much as the value is, so it has to pass isWord() before it enters
        // the map.
        if (!isWord(item.key(), MAX_WORD_SIZE) || !season) return std::nullopt;
        seasons[item.key()] = std::move(*season);
    }
    return seasons;
}

std::optional<DailyCycle> readDaily(const Json* value) {
    if (value == nullptr) return DailyCycle{};
    if (!value->is_object()) return std::nullopt;
    const Json* last = field(*value, "last");
    const std::string* day = last == nullptr ? nullptr : textOf(last);
    // An absent "last" passes and ends as "", the same as a "last" written as ""; a number or a
    // malformed day refuses the whole cycle.
    if (last != nullptr && (day == nullptr || !isDayOrEmpty(*day))) return std::nullopt;
    // Steps run from 0 to DAILY_STEPS - 1, which also keeps the cast to int below within the
    // checked range.
    const std::optional<long long> step = integerOr0(*value, "step", DAILY_STEPS - 1);
    const std::optional<long long> total = integerOr0(*value, "total", MAX_COUNT);
    if (!step || !total) return std::nullopt;
    return DailyCycle{day == nullptr ? std::string() : *day, static_cast<int>(*step), *total};
}

Json seasonsJson(const std::map<std::string, SeasonProgress>& seasons) {
    Json object = Json::object();
    for (const auto& [key, season] : seasons)
        object[key] = {{"pts", season.pts}, {"free", season.free}, {"prem", season.prem}};
    return object;
}

}  // namespace

std::optional<long long> integerIn(const Json* value, long long low, long long high) {
    const std::optional<long long> whole = stored_json::wholeNumber<long long>(value);
    // Both bounds are included: with low 0 and high 6, 6 is returned and 7 gives none.
    if (!whole || *whole < low || *whole > high) return std::nullopt;
    return whole;
}

const std::string* textOf(const Json* value) {
    // The pointer refers to the string inside the JSON value, so it must not be used after that
    // value is changed or destroyed.
    return value != nullptr && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

std::optional<SharedProgress> readProgress(const Json& record) {
    std::optional<std::vector<std::string>> inv = readInventory(field(record, "inv"));
    std::optional<std::map<std::string, SeasonProgress>> seasons = readSeasons(field(record, "seasons"));
    std::optional<DailyCycle> daily = readDaily(field(record, "daily"));
    if (!inv || !seasons || !daily) return std::nullopt;
    return SharedProgress{std::move(*inv), std::move(*seasons), std::move(*daily)};
}

void writeProgress(Json& record, const SharedProgress& progress) {
    // Assigning by key replaces these three fields if they exist and leaves the record's other
    // fields as they were.
    record["inv"] = progress.inv;
    record["seasons"] = seasonsJson(progress.seasons);
    const DailyCycle& daily = progress.daily;
    record["daily"] = {{"last", daily.last}, {"step", daily.step}, {"total", daily.total}};
}

}  // namespace tessmoor::service::protocol_json
