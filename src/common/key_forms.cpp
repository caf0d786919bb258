/*
 * Checks keys and ids by their prefix, exact length and permitted characters, without asking
 * whether they exist.
 */
#include "common/key_forms.hpp"

#include <algorithm>

namespace tessmoor::key_forms {

namespace {

bool inKeyAlphabet(char c) { return KEY_ALPHABET.find(c) != std::string_view::npos; }

template <typename Test>
bool isBody(std::string_view text, std::size_t size, Test test) {
    return text.size() == size && std::all_of(text.begin(), text.end(), test);
}

}  // namespace

bool isLowerOrDigit(char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

bool isPlayerKey(std::string_view text) {
    // The min keeps substr from throwing on a text shorter than the prefix: "pk" yields an empty
    // body and then fails both prefix tests.
    const std::string_view body = text.substr(std::min<std::size_t>(3, text.size()));
    if (text.starts_with("pk_")) return isBody(body, SHORT_KEY_SIZE, inKeyAlphabet);
    if (text.starts_with("pp_")) return isBody(body, LONG_KEY_SIZE, isLowerOrDigit);
    return false;
}

bool isDeviceId(std::string_view text) { return isBody(text, DEVICE_ID_SIZE, isLowerOrDigit); }

}  // namespace tessmoor::key_forms
