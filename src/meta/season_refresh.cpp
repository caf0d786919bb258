/*
 * Chooses the calendar edition to use and brings in newer ones. Editions are ranked by comparing
 * their `updated` texts, so those must be written in a form that sorts by time. A reply from the
 * service is cached by refreshFromService, and cachedOrBuiltin finds it there on a later start.
 */
#include "meta/season_refresh.hpp"

#include <algorithm>

#include "common/query_text.hpp"
#include "common/stored_json.hpp"
#include "meta/seasons_file_json.hpp"

namespace tessmoor::meta {

namespace {

// A file without a date is never newer, and a dated one beats one without.
bool isNewer(const SeasonsFile& file, const SeasonsFile& than) {
    return file.updated && (!than.updated || *file.updated > *than.updated);
}

// Accepts equal dates, unlike isNewer. A cached copy older than the built-in edition loses, so an
// updated program is not held back by its cache.
bool isAtLeast(const SeasonsFile& file, const SeasonsFile& than) {
    return file.updated && (!than.updated || *file.updated >= *than.updated);
}

}  // namespace

bool isDebug(std::string_view queryText, platform::Store& store) {
    if (queryText.find("debug") != std::string_view::npos) return true;
    const std::vector<std::string> keys = store.keys();
    return std::any_of(keys.begin(), keys.end(), [](const std::string& key) { return key.ends_with(".debug"); });
}

SeasonsFile cachedOrBuiltin(platform::Store& store) {
    const std::optional<std::string> text = store.get(SEASONS_KEY);
    if (!text) return BUILTIN_SEASONS;
    std::optional<SeasonsFile> cached = parseSeasonsFile(*text);
    if (!cached || !isAtLeast(*cached, BUILTIN_SEASONS)) return BUILTIN_SEASONS;
    return std::move(*cached);
}

// Does not check for debug mode itself. The listed windows come before the yearly start, as in
// seasonWindow.
std::optional<std::string> debugDay(const SeasonsFile& file, std::string_view queryText, int localYear) {
    const std::optional<std::string> id = query_text::queryParameter(queryText, "season");
    const Season* season = id ? findSeason(file, *id) : nullptr;
    if (season == nullptr) return std::nullopt;
    if (season->dates && !season->dates->empty()) return season->dates->front().start;
    if (season->from) return std::to_string(localYear) + "-" + *season->from;
    return std::nullopt;
}

void refreshFromService(platform::Http& http, platform::Store& store, const SeasonsFile& current,
                        std::function<void(SeasonsFile)> adopt) {
    // The store is held by reference and must outlive the request, while the date is copied so
    // that `current` need not.
    http.get(SEASONS_PATH,
             [&store, since = current.updated, adopt = std::move(adopt)](std::optional<platform::HttpReply> reply) {
                 if (!reply || !reply->ok()) return;
                 const stored_json::Json value = stored_json::parse(reply->body);
                 std::optional<SeasonsFile> file = readSeasonsFile(value);
                 // Only the date matters to isNewer, so a file with no seasons is enough to
                 // compare against.
                 if (!file || !isNewer(*file, SeasonsFile{1, since, {}})) return;
                 if (!store.set(SEASONS_KEY, stored_json::dump(value))) return;
                 adopt(std::move(*file));
             });
}

}  // namespace tessmoor::meta
