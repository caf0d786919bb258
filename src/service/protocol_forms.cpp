#include "service/protocol_forms.hpp"

#include <algorithm>

#include "common/local_day.hpp"

namespace tessmoor::service {

namespace {

bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isItemCharacter(char c) { return isLowerOrDigit(c) || (c >= 'A' && c <= 'Z') || c == '.' || c == '_' || c == '-'; }

template <typename Test>
bool allOf(std::string_view text, Test test) {
    return std::all_of(text.begin(), text.end(), test);
}

}  // namespace

bool isWord(std::string_view text, std::size_t maxSize) {
    return !text.empty() && text.size() <= maxSize && allOf(text, [](char c) { return isLowerOrDigit(c) || c == '-'; });
}

bool isPlayerKey(std::string_view text) {
    if (text.starts_with("pk_") && text.size() == 23)
        return allOf(text.substr(3), [](char c) { return KEY_ALPHABET.find(c) != std::string_view::npos; });
    return text.starts_with("pp_") && text.size() == 27 && allOf(text.substr(3), isLowerOrDigit);
}

bool isDeviceId(std::string_view text) { return text.size() == 12 && allOf(text, isLowerOrDigit); }

bool isItemId(std::string_view text) { return !text.empty() && text.size() <= 64 && allOf(text, isItemCharacter); }

bool isDayOrEmpty(std::string_view text) { return text.empty() || local_day::readDay(text).has_value(); }

}  // namespace tessmoor::service
