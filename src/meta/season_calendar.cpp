/*
 * Works out which season holds a local calendar day and which event starts next. Moments are first
 * turned into "YYYY-MM-DD" texts by dayKey, and the windows are then matched by comparing texts,
 * which sorts correctly because the year comes first and the fields have fixed widths.
 * seasonWindow chooses between listed dates and a yearly span, and both resolveSeason and
 * nextEvent rest on it.
 */
#include "meta/season_calendar.hpp"

#include <cmath>
#include <ctime>

#include "common/local_day.hpp"

namespace tessmoor::meta {

namespace {

// Rounds down for moments before 1970 too: -1 gives -1 and -1001 gives -2, where plain division
// would give 0 and -1.
std::time_t secondsOf(Moment moment) {
    const Moment whole = moment >= 0 ? moment / 1000 : -((-moment + 999) / 1000);
    return static_cast<std::time_t>(whole);
}

// "YYYY-MM-DD" from a year and an "MM-DD" text; none when that is no day
// (an "MM-DD" that no calendar has, or 02-29 outside a leap year).
std::optional<std::string> dayOfYear(int year, std::string_view monthDay) {
    std::string day = std::to_string(year) + "-" + std::string(monthDay);
    if (!local_day::readDay(day)) return std::nullopt;
    return day;
}

// One end that is no real day drops the whole window, so a span ending on 02-29 exists only in
// leap years.
std::optional<DayWindow> windowOf(int startYear, const std::string& from, int endYear, const std::string& to) {
    std::optional<std::string> start = dayOfYear(startYear, from), end = dayOfYear(endYear, to);
    if (!start || !end) return std::nullopt;
    return DayWindow{std::move(*start), std::move(*end)};
}

// A listed window whose ends are not both real days holds no day: the
// texts would still compare, but the window would have no length.
std::optional<DayWindow> listedWindow(const std::vector<DayWindow>& dates, std::string_view day) {
    for (const DayWindow& window : dates)
        if (window.start <= day && day <= window.end && local_day::readDay(window.start) &&
            local_day::readDay(window.end))
            return window;
    return std::nullopt;
}

// A span whose start sorts after its end runs over New Year. With "12-01" to "02-28", both
// 2024-12-15 and 2025-01-10 give 2024-12-01 to 2025-02-28, and 2025-06-01 gives none.
std::optional<DayWindow> yearlyWindow(const std::string& from, const std::string& to, std::string_view day) {
    const std::optional<std::chrono::year_month_day> date = local_day::readDay(day);
    if (!date) return std::nullopt;
    const int year = static_cast<int>(date->year());
    const std::string_view monthDay = day.substr(5);
    if (from <= to) {
        if (from <= monthDay && monthDay <= to) return windowOf(year, from, year, to);
        return std::nullopt;
    }
    if (monthDay >= from) return windowOf(year, from, year + 1, to);
    if (monthDay <= to) return windowOf(year - 1, from, year, to);
    return std::nullopt;
}

// The first season of the kind whose window holds the day.
std::optional<ActiveSeason> firstOfKind(const SeasonsFile& file, std::string_view kind, const std::string& today) {
    // Where windows of the same kind overlap, the order in the file decides.
    for (const Season& season : file.seasons) {
        if (season.kind != kind) continue;
        std::optional<DayWindow> window = seasonWindow(season, today);
        if (!window) continue;
        // The key takes the year of the window's start, so a season crossing New Year keeps one
        // key, such as "winter-2024", in January as well.
        ActiveSeason active{season, season.id + "-" + window->start.substr(0, 4), window->start, window->end, 0, 0};
        active.days = daysInclusive(window->start, window->end);
        // Today counts as a day left, so the last day of a window gives 1.
        active.daysLeft = std::max(1, daysInclusive(today, window->end));
        return active;
    }
    return std::nullopt;
}

}  // namespace

std::string dayKey(Moment moment) {
    const std::time_t seconds = secondsOf(moment);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local_day::dayText(std::chrono::year_month_day{std::chrono::year{local.tm_year + 1900},
                                                          std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)},
                                                          std::chrono::day{static_cast<unsigned>(local.tm_mday)}});
}

std::optional<Moment> parseDay(std::string_view day) {
    const std::optional<std::chrono::year_month_day> date = local_day::readDay(day);
    if (!date) return std::nullopt;
    std::tm local{};
    local.tm_year = static_cast<int>(date->year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date->month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date->day()));
    // -1 lets mktime find out whether daylight saving applies on that day; a fixed value could
    // move the result an hour off midnight.
    local.tm_isdst = -1;
    return static_cast<Moment>(std::mktime(&local)) * 1000;
}

int daysInclusive(std::string_view a, std::string_view b) {
    const std::optional<Moment> first = parseDay(a), last = parseDay(b);
    if (!first || !last) return 0;
    const double days = static_cast<double>(*last - *first) / static_cast<double>(DAY_MS);
    // Rounding absorbs the hour that a clock change adds or takes. Two midnights 47 hours apart
    // give 1.96 days, rounded to 2, and the result is 3. The same day twice gives 1, and a `b` one
    // day before `a` gives 0.
    return static_cast<int>(std::floor(days + 0.5)) + 1;
}

// Listed dates shut out the yearly span altogether, even when the list is empty or none of its
// windows holds the day.
std::optional<DayWindow> seasonWindow(const Season& season, std::string_view day) {
    if (season.dates) return listedWindow(*season.dates, day);
    if (!season.from || !season.to) return std::nullopt;
    return yearlyWindow(*season.from, *season.to, day);
}

// A running event hides the base season beneath it. Both searches use the same day text, so they
// cannot disagree around midnight.
std::optional<ActiveSeason> resolveSeason(const SeasonsFile& file, Moment now) {
    const std::string today = dayKey(now);
    if (std::optional<ActiveSeason> event = firstOfKind(file, "event", today)) return event;
    return firstOfKind(file, "base", today);
}

// Looks from 1 to 120 days ahead and accepts only a window that starts on the day tried, so an
// event already under way is not reported for its current window. The nearest start wins, then the
// order in the file.
std::optional<NextEvent> nextEvent(const SeasonsFile& file, Moment now) {
    for (int n = 1; n <= 120; ++n) {
        const std::string day = dayKey(now + n * DAY_MS);
        for (const Season& season : file.seasons) {
            if (season.kind != "event") continue;
            const std::optional<DayWindow> window = seasonWindow(season, day);
            if (window && window->start == day) return NextEvent{season, n};
        }
    }
    return std::nullopt;
}

// The pointer leads into `file`, so it must not be used after the file is gone or its seasons are
// changed.
const Season* findSeason(const SeasonsFile& file, std::string_view id) {
    for (const Season& season : file.seasons)
        if (season.id == id) return &season;
    return nullptr;
}

}  // namespace tessmoor::meta
