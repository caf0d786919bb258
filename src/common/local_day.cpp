/*
 * Turns day texts into calendar days and back. readDay checks the shape, then the digits, then the
 * calendar, and previousDay goes through it and dayText, so a text that readDay refuses comes out
 * empty.
 */
#include "common/local_day.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>

namespace tessmoor::local_day {

namespace {

// The digits of text[from, from + count) as a number; none if any is not a digit.
std::optional<int> digits(std::string_view text, std::size_t from, std::size_t count) {
    const std::string_view part = text.substr(from, count);
    if (!std::all_of(part.begin(), part.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    int value = 0;
    // The result goes unread because it cannot fail: readDay asks for two or four characters, all
    // found to be digits by now, which fit an int.
    std::from_chars(part.data(), part.data() + part.size(), value);
    return value;
}

}  // namespace

std::optional<std::chrono::year_month_day> readDay(std::string_view text) {
    // The length test must come first, as the fixed positions below are read without further
    // checks.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const std::optional<int> year = digits(text, 0, 4), month = digits(text, 5, 2), date = digits(text, 8, 2);
    if (!year || !month || !date) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                          std::chrono::day{static_cast<unsigned>(*date)}};
    // ok() knows month lengths and leap years: "2024-02-29" passes, "2023-02-29" does not.
    if (!day.ok()) return std::nullopt;
    return day;
}

std::string dayText(std::chrono::year_month_day day) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                  static_cast<unsigned>(day.day()));
    return text;
}

std::string previousDay(std::string_view text) {
    const std::optional<std::chrono::year_month_day> day = readDay(text);
    if (!day) return {};
    // Subtracting from a count of days carries over months and years: "2024-03-01" gives
    // "2024-02-29".
    return dayText(std::chrono::sys_days(*day) - std::chrono::days(1));
}

}  // namespace tessmoor::local_day
