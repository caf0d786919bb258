/*
 * Steps a date back by arithmetic on its year, month and day, once they are known to name a real
 * day. No clock or time zone takes part.
 */
#include "calendar.hpp"

#include <charconv>
#include <cstdio>

namespace tessmoor::app {

namespace {

// from_chars stops quietly at the first character that is not part of a number, so the end is
// compared too: "1x" is refused.
bool readPart(std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

bool isLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysIn(int year, int month) {
    constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return DAYS[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
}

}  // namespace

std::string previousDay(std::string_view day) {
    int year = 0, month = 0, date = 0;
    // The month's range is tested before daysIn, which uses it as an array index.
    if (day.size() != 10 || day[4] != '-' || day[7] != '-' || !readPart(day.substr(0, 4), year) ||
        !readPart(day.substr(5, 2), month) || !readPart(day.substr(8, 2), date) || month < 1 || month > 12 ||
        date < 1 || date > daysIn(year, month))
        return {};
    // "2024-03-01" goes to day 0, then month 2, whose leap-year length gives "2024-02-29". The
    // length is looked up only after the month has stepped back.
    if (--date == 0) {
        if (--month == 0) {
            month = 12;
            --year;
        }
        date = daysIn(year, month);
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, date);
    return text;
}

}  // namespace tessmoor::app
