/*
 * Checks how calendar days map to seasons, events and day counts. The InEachZone tests repeat for
 * each entry of ZONES, because days are local and a day may last 23 or 25 hours; the SeasonWindow
 * and SeasonCalendar tests run once, on altered copies of built-in seasons. Days travel as
 * "YYYY-MM-DD" texts and moments as milliseconds, with parseDay and dayKey converting between
 * them.
 */
#include <gtest/gtest.h>

#include "meta/season_calendar.hpp"
#include "time_zone.hpp"

using namespace tessmoor::meta;

namespace {

// Moments count milliseconds: 60 * 60 * 1000.
constexpr Moment HOUR = 3600000;

// Noon of a local day, and a moment that many hours after its midnight.
Moment at(const std::string& day, int hours = 12) { return *parseDay(day) + hours * HOUR; }

// googletest makes a new fixture for each test and parameter, so zone_ is built from the zone's
// name before the body runs and lasts until it ends.
class InEachZone : public testing::TestWithParam<const char*> {
    TimeZone zone_{GetParam()};
};

// Both counts include their end days: days runs from start to end, and daysLeft from the asked day
// to end, so it is 1 on the last day.
struct Resolution {
    const char* day;
    const char* key;
    const char* start;
    const char* end;
    int days;
    int daysLeft;
};

}  // namespace

// On 2026-12-15 there remain 17 days of December, 31 of January and 28 of February, which makes
// 76. The key carries the year the window starts in, so January 2027 is still winter-2026. Where
// an event overlaps a base season, as newyear does winter on 2027-01-03, the event wins.
TEST_P(InEachZone, ResolvesTheDatedExamples) {
    const Resolution cases[] = {
        {"2026-12-15", "winter-2026", "2026-12-01", "2027-02-28", 90, 76},
        {"2027-01-10", "winter-2026", "2026-12-01", "2027-02-28", 90, 50},
        {"2027-01-03", "newyear-2026", "2026-12-30", "2027-01-06", 8, 4},
        {"2027-02-15", "ramadan-2027", "2027-02-08", "2027-03-08", 29, 22},
        {"2027-10-25", "halloween-2027", "2027-10-20", "2027-11-02", 14, 9},
        {"2028-02-29", "eid-2028", "2028-02-26", "2028-03-02", 6, 3},
        {"2026-02-28", "winter-2025", "2025-12-01", "2026-02-28", 90, 1},
        {"2026-03-01", "spring-2026", "2026-03-01", "2026-05-31", 92, 92},
        {"2027-03-28", "spring-2027", "2027-03-01", "2027-05-31", 92, 65},
        {"2027-11-02", "halloween-2027", "2027-10-20", "2027-11-02", 14, 1},
    };
    for (const Resolution& c : cases) {
        // The last hour is 22 and not 23 because hours are added as elapsed time: on a 23-hour
        // day, such as 2027-03-28 in much of Europe, midnight plus 23 hours is already the next
        // day.
        for (const int hour : {0, 12, 22}) {
            const std::optional<ActiveSeason> active = resolveSeason(BUILTIN_SEASONS, at(c.day, hour));
            ASSERT_TRUE(active) << c.day;
            EXPECT_EQ(active->key, c.key) << c.day;
            EXPECT_EQ(active->start, c.start) << c.day;
            EXPECT_EQ(active->end, c.end) << c.day;
            EXPECT_EQ(active->days, c.days) << c.day;
            EXPECT_EQ(active->daysLeft, c.daysLeft) << c.day << " at " << hour;
        }
    }
}

// Winter ends on 02-28 and spring starts on 03-01, so 02-29 belongs to neither. In 2028 an event
// covers that day; in 2032 none does.
TEST_P(InEachZone, LeavesALeapDayWithoutEventUncovered) {
    EXPECT_FALSE(resolveSeason(BUILTIN_SEASONS, at("2032-02-29")));
}

// Where clocks change, the midnights of the 27th and the 29th lie 47 or 49 hours apart instead of
// 48. Cutting 47 hours down to whole days would give 2 where 3 is right. A single day counts as 1
// and a reversed range as 0.
TEST_P(InEachZone, CountsDaysAcrossDaylightSavingChanges) {
    const struct {
        const char* a;
        const char* b;
        int days;
    } cases[] = {
        {"2027-03-27", "2027-03-29", 3},  // Europe springs forward
        {"2027-10-30", "2027-11-01", 3},  // Europe falls back
        {"2027-03-13", "2027-03-15", 3},  // America springs forward
        {"2027-11-06", "2027-11-08", 3},  // America falls back
        {"2027-04-03", "2027-04-05", 3},  // New Zealand falls back
        {"2027-09-25", "2027-09-27", 3},  // New Zealand springs forward
        {"2027-01-01", "2027-12-31", 365}, {"2028-01-01", "2028-12-31", 366},
        {"2027-05-05", "2027-05-05", 1},   {"2027-05-06", "2027-05-05", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(daysInclusive(c.a, c.b), c.days) << c.a << " " << c.b;
}

// Steps in elapsed hours from one local midnight to the next, so it makes 23, 24 or 25 rounds
// depending on the zone.
TEST_P(InEachZone, KeysEveryHourOfADayToThatDay) {
    const struct {
        const char* day;
        const char* next;
    } days[] = {{"2027-03-28", "2027-03-29"}, {"2027-10-31", "2027-11-01"}, {"2027-03-14", "2027-03-15"},
                {"2027-11-07", "2027-11-08"}, {"2027-04-04", "2027-04-05"}, {"2027-09-26", "2027-09-27"}};
    for (const auto& d : days)
        for (Moment moment = *parseDay(d.day); moment < *parseDay(d.next); moment += HOUR)
            EXPECT_EQ(dayKey(moment), d.day) << moment;
}

// An event that starts on the asked day is already running and no longer next: 2027-10-20 skips
// halloween and counts 71 days to newyear on 12-30.
TEST_P(InEachZone, FindsTheNextEvent) {
    const struct {
        const char* from;
        const char* id;
        int inDays;
    } cases[] = {
        {"2027-10-01", "halloween", 19}, {"2027-10-19", "halloween", 1}, {"2027-10-20", "newyear", 71},
        {"2026-12-29", "newyear", 1},    {"2026-12-30", "ramadan", 40},
    };
    for (const auto& c : cases) {
        const std::optional<NextEvent> next = nextEvent(BUILTIN_SEASONS, at(c.from));
        ASSERT_TRUE(next) << c.from;
        EXPECT_EQ(next->season.id, c.id) << c.from;
        EXPECT_EQ(next->inDays, c.inDays) << c.from;
    }
    EXPECT_FALSE(nextEvent(BUILTIN_SEASONS, at("2029-06-01")));
}

INSTANTIATE_TEST_SUITE_P(Zones, InEachZone, testing::ValuesIn(ZONES));

TEST(SeasonWindow, ListedDatesReplaceTheYearlyWindow) {
    Season season = BUILTIN_SEASONS.seasons[0];
    // A list that is present but empty still replaces the yearly window, so the season has no
    // window at all, even on a day in the middle of winter.
    season.dates = std::vector<DayWindow>{};
    EXPECT_FALSE(seasonWindow(season, "2026-12-15"));

    season.dates = std::vector<DayWindow>{{"2027-07-01", "2027-07-03"}};
    // The asked day is the window's last one, which still belongs to it.
    const std::optional<DayWindow> window = seasonWindow(season, "2027-07-03");
    ASSERT_TRUE(window);
    EXPECT_EQ(window->start, "2027-07-01");
}

TEST(SeasonWindow, NeedsBothEndsOfAYearlyWindow) {
    Season season = BUILTIN_SEASONS.seasons[0];
    season.to.reset();
    EXPECT_FALSE(seasonWindow(season, "2026-12-15"));
}

TEST(SeasonWindow, IgnoresEndsThatNameNoDay) {
    Season season = BUILTIN_SEASONS.seasons[2];
    // June has no 31st. If it rolled over to 07-01, the asked day would wrongly fall inside the
    // window.
    season.from = "06-31";
    EXPECT_FALSE(seasonWindow(season, "2027-07-01"));
    // The same ends name a window only in leap years, so 2027 has none and 2028 has one.
    season.from = "02-29";
    season.to = "03-02";
    EXPECT_FALSE(seasonWindow(season, "2027-03-01"));
    EXPECT_TRUE(seasonWindow(season, "2028-03-01"));

    Season listed = BUILTIN_SEASONS.seasons[2];
    // The asked day lies between both pairs when they are compared as plain text, so only checking
    // that each end is a real day refuses them.
    for (const DayWindow& window : {DayWindow{"202003-97-", "2027-03-14"}, DayWindow{"2027-01-01", "2027-02-30"}}) {
        listed.dates = std::vector<DayWindow>{window};
        EXPECT_FALSE(seasonWindow(listed, "2027-02-01")) << window.start << " to " << window.end;
    }
}

TEST(SeasonCalendar, ChoosesOnlyBaseAndEventKinds) {
    SeasonsFile file{1, "2027-01-01", {BUILTIN_SEASONS.seasons[0]}};
    // The day is inside the season's window, so the unknown kind alone keeps it from being chosen.
    file.seasons[0].kind = "holiday";
    EXPECT_FALSE(resolveSeason(file, at("2026-12-15")));
}

TEST(SeasonCalendar, RejectsDayTextsThatNameNoDay) {
    EXPECT_FALSE(parseDay("2027-02-29"));
    EXPECT_FALSE(parseDay("27-02-01"));
    // A text that names no day makes the count 0 rather than an error.
    EXPECT_EQ(daysInclusive("2027-02-29", "2027-03-01"), 0);
}
