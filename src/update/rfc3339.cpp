/*
 * Checks a date and time from left to right and returns the first problem found. The fixed
 * 19-character start is matched against a layout before its fields are read as numbers, because
 * the number reader does no checks of its own. The fraction step then moves the position on to the
 * time zone, which must end the text.
 */
#include "update/rfc3339.hpp"

#include <array>

namespace tessmoor::update {
namespace {

// The fixed-width start of every date and time: "0" stands for a digit, "T"
// for the separator.
constexpr std::string_view DATE_TIME_LAYOUT = "0000-00-00T00:00:00";
constexpr std::string_view OFFSET_LAYOUT = "00:00";

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Indexes count from 0, the positions in messages from 1.
std::string position(std::size_t index) { return " at character " + std::to_string(index + 1); }

bool fitsLayout(char layout, char c) {
    if (layout == '0') return isDigit(c);
    if (layout == 'T') return c == 'T' || c == 't' || c == ' ';
    // The other layout characters, "-" and ":", stand for themselves.
    return c == layout;
}

std::string_view expectation(char layout) {
    if (layout == '0') return "a digit";
    if (layout == 'T') return "\"T\" between the date and the time";
    return layout == '-' ? "\"-\"" : "\":\"";
}

// The problem with text[start...] against a layout, which it must fill.
std::optional<std::string> layoutProblem(std::string_view text, std::size_t start, std::string_view layout) {
    for (std::size_t i = 0; i < layout.size(); ++i) {
        const std::size_t at = start + i;
        // The length is tested character by character, so a wrong character is reported before a
        // missing one: "2026/" fails with the expected "-" at character 5.
        if (at >= text.size()) return "the text ends too early";
        if (!fitsLayout(layout[i], text[at])) return "expected " + std::string(expectation(layout[i])) + position(at);
    }
    return std::nullopt;
}

// Needs digits in the whole range, which layoutProblem has established; the callers read at most
// four, so an int is enough.
int number(std::string_view text, std::size_t start, std::size_t length) {
    int value = 0;
    for (std::size_t i = start; i < start + length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    constexpr std::array<int, 12> DAYS{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12 here, or the index leaves the table; rangeProblem tests it first.
    // February has 29 days in 2000 and 2024, but 28 in 1900.
    return month == 2 && isLeapYear(year) ? 29 : DAYS[month - 1];
}

// The ranges of the fields of a text that fits DATE_TIME_LAYOUT.
std::optional<std::string> rangeProblem(std::string_view text) {
    const int year = number(text, 0, 4);
    const int month = number(text, 5, 2);
    if (month < 1 || month > 12) return "the month is out of range";
    const int day = number(text, 8, 2);
    if (day < 1 || day > daysInMonth(year, month)) return "the day is out of range for its month";
    if (number(text, 11, 2) > 23) return "the hour is out of range";
    if (number(text, 14, 2) > 59) return "the minute is out of range";
    if (number(text, 17, 2) > 60) return "the second is out of range";
    return std::nullopt;
}

// Passes over a fraction of a second (a "." and at least one digit).
std::optional<std::string> skipFraction(std::string_view text, std::size_t& at) {
    if (at >= text.size() || text[at] != '.') return std::nullopt;
    // Steps over the dot and remembers where the digits must start; if the loop does not advance,
    // there were none.
    const std::size_t firstDigit = ++at;
    while (at < text.size() && isDigit(text[at])) ++at;
    if (at == firstDigit) return "expected a digit of the fraction" + position(at);
    return std::nullopt;
}

// "Z" (in any case) or "+hh:mm" or "-hh:mm", and nothing after it.
std::optional<std::string> offsetProblem(std::string_view text, std::size_t at) {
    if (at >= text.size()) return "the time zone offset is missing";
    const char sign = text[at];
    std::size_t end = at + 1;
    if (sign == '+' || sign == '-') {
        // This settles both the digits and the length, so the two reads below stay inside the
        // text.
        if (auto problem = layoutProblem(text, at + 1, OFFSET_LAYOUT)) return problem;
        if (number(text, at + 1, 2) > 23 || number(text, at + 4, 2) > 59) return "the time zone offset is out of range";
        end = at + 1 + OFFSET_LAYOUT.size();
    } else if (sign != 'Z' && sign != 'z') {
        return "expected \"Z\", \"+\" or \"-\" for the time zone" + position(at);
    }
    if (end != text.size()) return "unexpected text after the time zone" + position(end);
    return std::nullopt;
}

}  // namespace

std::optional<std::string> rfc3339Problem(std::string_view text) {
    if (auto problem = layoutProblem(text, 0, DATE_TIME_LAYOUT)) return problem;
    if (auto problem = rangeProblem(text)) return problem;
    // In "2026-05-01T12:00:00.5+02:00" this is 19, the dot. skipFraction moves it to 21, the "+",
    // and the offset ends at 27, the length of the text.
    std::size_t at = DATE_TIME_LAYOUT.size();
    if (auto problem = skipFraction(text, at)) return problem;
    return offsetProblem(text, at);
}

}  // namespace tessmoor::update
