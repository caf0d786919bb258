/*
 * Checks short texts against fixed character sets and sizes, and days through
 * local_day::readDay().
 */
#include "service/protocol_forms.hpp"

#include <algorithm>

#include "common/key_forms.hpp"
#include "common/local_day.hpp"

namespace tessmoor::service {

namespace {

using key_forms::isLowerOrDigit;

bool isItemCharacter(char c) { return isLowerOrDigit(c) || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-'; }

template <typename Test>
bool allOf(std::string_view text, Test test) {
    // Holds for an empty text too, which is why isWord() and isItemId() test for emptiness
    // themselves.
    return std::all_of(text.begin(), text.end(), test);
}

}  // namespace

bool isWord(std::string_view text, std::size_t maxSize) {
    return !text.empty() && text.size() <= maxSize && allOf(text, [](char c) { return isLowerOrDigit(c) || c == '-'; });
}

bool isItemId(std::string_view text) { return !text.empty() && text.size() <= 64 && allOf(text, isItemCharacter); }

// Empty is accepted before readDay() is asked.
bool isDayOrEmpty(std::string_view text) { return text.empty() || local_day::readDay(text).has_value(); }

}  // namespace tessmoor::service
