#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "http.hpp"
#include "meta/season_calendar.hpp"
#include "store.hpp"

// Where the current calendar comes from: the built-in edition, the cached
// copy of a newer one, and the game service's edition.
namespace tessmoor::meta {

inline constexpr std::string_view SEASONS_KEY = "pelmora.seasons";
inline constexpr std::string_view SEASONS_PATH = "/seasons.json";

// The meta layer's debug mode: "debug" anywhere in the page's query text,
// or a stored key ending in ".debug".
bool isDebug(std::string_view queryText, platform::Store& store);

// The cached copy when it is valid and not older than the built-in edition;
// otherwise the built-in edition.
SeasonsFile cachedOrBuiltin(platform::Store& store);

// In debug mode, the day that "season=ID" in the query text asks for: the
// first day of the season's first listed window, or its yearly start in
// `localYear`. None when the parameter or the season is missing.
std::optional<std::string> debugDay(const SeasonsFile& file, std::string_view queryText, int localYear);

// Asks the game service for its calendar. An edition strictly newer than
// `current` is cached first and handed to `adopt` only once the cache holds
// it; anything else is dropped without a word.
void refreshFromService(platform::Http& http, platform::Store& store, const SeasonsFile& current,
                        std::function<void(SeasonsFile)> adopt);

}  // namespace tessmoor::meta
