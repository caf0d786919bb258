/*
 * Checks the calendar arithmetic on days written as text: stepping back one day, reading a text
 * into a day and writing it again. A text that is not a real day reads as nothing, and its
 * previous day is the empty text.
 */
#include <gtest/gtest.h>

#include "common/local_day.hpp"

using namespace tessmoor::local_day;

namespace {

TEST(LocalDay, PreviousDayCrossesMonthsYearsAndLeapDays) {
    struct Case {
        const char* day;
        const char* before;
    };
    // A century year is a leap year only when 400 divides it, so the day before 1 March is the
    // 29th in 2000 but the 28th in 1900.
    for (const Case c : {Case{"2026-12-15", "2026-12-14"},
                         {"2026-03-01", "2026-02-28"},
                         {"2024-03-01", "2024-02-29"},
                         {"2000-03-01", "2000-02-29"},
                         {"1900-03-01", "1900-02-28"},
                         {"2027-01-01", "2026-12-31"},
                         {"2026-05-01", "2026-04-30"},
                         {"2024-02-29", "2024-02-28"}})
        EXPECT_EQ(previousDay(c.day), c.before) << c.day;
}

TEST(LocalDay, OnlyRealDaysWrittenYYYYMMDDAreRead) {
    // Several of these have the right length of ten and fail on something else: a sign in place of
    // a digit, slashes, or dashes in the wrong places as in the last one.
    for (const char* text :
         {"", "2026-2-15", "2026-02-30", "2025-02-29", "2026-13-01", "2026-00-10", "2026-01-00", "2026/01/10",
          "-026-01-10", "+026-01-10", "2026-01-1x", "2026-01-10 ", " 2026-01-10", "20260-1-10"}) {
        EXPECT_FALSE(readDay(text)) << text;
        EXPECT_EQ(previousDay(text), "") << text;
    }
}

TEST(LocalDay, DayTextWritesWhatReadDayReads) {
    // The result of readDay is dereferenced unchecked, so a text added here must be a real day.
    for (const char* text : {"0001-01-01", "2026-12-15", "9999-12-31"}) EXPECT_EQ(dayText(*readDay(text)), text);
}

}  // namespace
