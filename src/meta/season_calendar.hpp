#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "meta/meta_types.hpp"

// The season calendar: which season or event runs on a local calendar day,
// its window, how many days are left and which event comes next.
namespace tessmoor::meta {

// A moment as the page's clock gives it: milliseconds since 1970-01-01 UTC.
using Moment = std::int64_t;

inline constexpr Moment DAY_MS = 86400000;

// A window of a season: first and last day ("YYYY-MM-DD"), both included.
struct DayWindow {
    std::string start;
    std::string end;
};

struct Season {
    std::string id;
    std::string name;
    std::string kind;                 // "base" or "event"
    std::optional<std::string> from;  // "MM-DD", used only without dates
    std::optional<std::string> to;
    std::optional<std::vector<DayWindow>> dates;
    std::string motif;
    std::string particles;
    std::string tagline;
    Palette palette;
};

struct SeasonsFile {
    int v = 1;
    std::optional<std::string> updated;
    std::vector<Season> seasons;
};

// The season running today, with its window.
struct ActiveSeason {
    Season season;
    std::string key;  // id + "-" + the year of the window's start
    std::string start;
    std::string end;
    int days = 0;
    int daysLeft = 0;
};

struct NextEvent {
    Season season;
    int inDays = 0;
};

// The local calendar day of a moment, "YYYY-MM-DD".
std::string dayKey(Moment moment);
// Local midnight of a "YYYY-MM-DD" day; none for a text that names no day.
std::optional<Moment> parseDay(std::string_view day);
// Days from a to b, both counted, whatever daylight saving does between
// them; 0 when either text names no day.
int daysInclusive(std::string_view a, std::string_view b);

std::optional<DayWindow> seasonWindow(const Season& season, std::string_view day);
std::optional<ActiveSeason> resolveSeason(const SeasonsFile& file, Moment now);
std::optional<NextEvent> nextEvent(const SeasonsFile& file, Moment now);

// The first season with this id, or null.
const Season* findSeason(const SeasonsFile& file, std::string_view id);

}  // namespace tessmoor::meta

#include "meta/builtin_seasons.hpp"
