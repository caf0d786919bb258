/*
 * Turns calendar JSON into a SeasonsFile in two steps: a check of the whole value, then a read
 * that leans on what the check has proved. One season that fails the check rejects the whole file.
 * Fields outside the check never reject it; they read as empty text or none when absent or of
 * another type.
 */
#include "meta/seasons_file_json.hpp"

#include <algorithm>
#include <cctype>

namespace tessmoor::meta {

namespace {

using stored_json::field;
using stored_json::Json;

bool isText(const Json* value) { return value != nullptr && value->is_string(); }

// The fallback also covers a field of another type, so a number stored under the name reads like
// an absent one.
std::string textOr(const Json& record, const char* name, std::string fallback = {}) {
    const Json* value = field(record, name);
    return isText(value) ? value->get<std::string>() : fallback;
}

std::optional<std::string> optionalText(const Json& record, const char* name) {
    const Json* value = field(record, name);
    if (!isText(value)) return std::nullopt;
    return value->get<std::string>();
}

// Accepts 2 to 24 characters of a-z, 0-9 and hyphen: "winter-2" passes, "Winter" fails on its
// capital and "x" on its length.
bool isSeasonId(const Json* value) {
    if (!isText(value)) return false;
    const std::string& id = value->get_ref<const std::string&>();
    return id.size() >= 2 && id.size() <= 24 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
           });
}

bool isColour(const Json* value) {
    if (!isText(value)) return false;
    const std::string& colour = value->get_ref<const std::string&>();
    // The length is tested first, so an empty text never reaches colour[0] or begin() + 1.
    // "#1a2B3c" passes; "#fff" fails with 4 characters.
    return colour.size() == 7 && colour[0] == '#' && std::all_of(colour.begin() + 1, colour.end(), [](char c) {
               return std::isxdigit(static_cast<unsigned char>(c));
           });
}

bool isValidSeason(const Json& season) {
    // readSeason dereferences the palette without a test of its own, so this check must stay. Only
    // the base colour is held to a format.
    const Json* palette = field(season, "palette");
    return isSeasonId(field(season, "id")) && isText(field(season, "name")) && palette != nullptr &&
           isColour(field(*palette, "base"));
}

Palette readPalette(const Json& palette) {
    return {textOr(palette, "base"), textOr(palette, "deep"), textOr(palette, "light"), textOr(palette, "accent"),
            textOr(palette, "glow")};
}

// Pairs of two day texts; anything else in the list is passed over. A
// `dates` that is not a list holds no window.
std::optional<std::vector<DayWindow>> readDates(const Json& season) {
    // No `dates` at all gives none, which callers can tell from a list without a usable pair,
    // which gives an empty vector. The day texts are not checked as dates here.
    const Json* dates = field(season, "dates");
    if (dates == nullptr) return std::nullopt;
    std::vector<DayWindow> windows;
    if (!dates->is_array()) return windows;
    for (const Json& pair : *dates)
        if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string())
            windows.push_back({pair[0].get<std::string>(), pair[1].get<std::string>()});
    return windows;
}

// Needs a season that passed isValidSeason. The values are matched to Season's fields by position,
// and many are plain texts, so a swapped pair would still compile.
Season readSeason(const Json& season) {
    return {textOr(season, "id"),       textOr(season, "name"),
            textOr(season, "kind"),     optionalText(season, "from"),
            optionalText(season, "to"), readDates(season),
            textOr(season, "motif"),    textOr(season, "particles"),
            textOr(season, "tagline"),  readPalette(*field(season, "palette"))};
}

}  // namespace

bool isValidSeasonsFile(const Json& value) {
    const Json* version = field(value, "v");
    const Json* seasons = field(value, "seasons");
    if (version == nullptr || !version->is_number() || *version != 1) return false;
    if (seasons == nullptr || !seasons->is_array()) return false;
    // An empty list passes, so a file may hold no seasons.
    return std::all_of(seasons->begin(), seasons->end(), isValidSeason);
}

std::optional<SeasonsFile> readSeasonsFile(const Json& value) {
    if (!isValidSeasonsFile(value)) return std::nullopt;
    // The version can be written as a plain 1, since the check above lets no other through.
    SeasonsFile file{1, optionalText(value, "updated"), {}};
    for (const Json& season : *field(value, "seasons")) file.seasons.push_back(readSeason(season));
    return file;
}

std::optional<SeasonsFile> parseSeasonsFile(std::string_view text) { return readSeasonsFile(stored_json::parse(text)); }

}  // namespace tessmoor::meta
