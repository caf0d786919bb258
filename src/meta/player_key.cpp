/*
 * Creates and keeps the player key and the device id in the store, and converts the key between
 * its stored form and the form shown to people. The two conversions are meant to meet: parseKey
 * undoes the case, dashes and "PEL" that keyDisplay puts in. Both stored values are checked when
 * read, and drawn() supplies the characters for a new one.
 */
#include "meta/player_key.hpp"

#include <algorithm>
#include <cctype>

#include "common/key_forms.hpp"

namespace tessmoor::meta {

namespace {

using key_forms::DEVICE_ID_SIZE;
using key_forms::KEY_ALPHABET;
using key_forms::SHORT_KEY_SIZE;

// Letters a reader may type for the alphabet's look-alikes.
char readable(char c) {
    // Handles lower case only, so parseKey has to lower the text before calling this.
    switch (c) {
        case 'o': return '0';
        case 'i':
        case 'l': return '1';
        case 'u': return 'v';
        default: return c;
    }
}

bool isSeparator(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.';
}

}  // namespace

// The first three characters, the "pk_" or "pp_" prefix, are dropped from the shown form. A body
// of 24 gets a dash before characters 0, 6, 12 and 18.
std::string keyDisplay(std::string_view key) {
    // The min keeps substr from throwing on a text shorter than the prefix.
    const std::string_view body = key.substr(std::min<std::size_t>(3, key.size()));
    const std::size_t group = body.size() == SHORT_KEY_SIZE ? 5 : 6;
    std::string shown = "PEL";
    for (std::size_t at = 0; at < body.size(); ++at) {
        if (at % group == 0) shown += '-';
        shown += static_cast<char>(std::toupper(static_cast<unsigned char>(body[at])));
    }
    return body.empty() ? "PEL-" : shown;
}

// "PEL" must go before the look-alikes are replaced, since its "l" would otherwise turn into "1".
// The prefix is lost in the shown form, so both are tried, and "pk_" wins if both fit.
std::optional<std::string> parseKey(std::string_view typed) {
    std::string text;
    for (const char c : typed) text += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t start = text.find_first_not_of(" \t\n\r\f\v");
    if (start != std::string::npos && text.compare(start, 3, "pel") == 0) text.erase(0, start + 3);
    std::string key;
    for (const char c : text)
        if (!isSeparator(c)) key += readable(c);
    for (const std::string form : {"pk_", "pp_"})
        if (key_forms::isPlayerKey(form + key)) return form + key;
    return std::nullopt;
}

// Gives "" when the source returns a different number of bytes than asked, so a short key is never
// stored.
std::string PlayerKeys::drawn(std::size_t count) {
    const std::vector<std::uint8_t> bytes = bytes_(count);
    std::string text;
    for (const std::uint8_t b : bytes) text += KEY_ALPHABET[b % KEY_ALPHABET.size()];
    return text.size() == count ? text : std::string();
}

// A missing or malformed stored key is replaced. The new key is returned only once the store has
// taken it, so no caller gets a key that would be gone on the next visit.
std::string PlayerKeys::playerKey() {
    const std::optional<std::string> stored = store_.get(PLAYER_KEY);
    if (stored && key_forms::isPlayerKey(*stored)) return *stored;
    const std::string body = drawn(SHORT_KEY_SIZE);
    if (body.empty()) return {};
    const std::string key = "pk_" + body;
    return store_.set(PLAYER_KEY, key) ? key : std::string();
}

std::string PlayerKeys::deviceId() {
    const std::optional<std::string> stored = store_.get(DEVICE_KEY);
    if (stored && key_forms::isDeviceId(*stored)) return *stored;
    const std::string id = drawn(DEVICE_ID_SIZE);
    if (id.empty()) return {};
    return store_.set(DEVICE_KEY, id) ? id : std::string();
}

bool PlayerKeys::keyOn() { return store_.get(KEY_ON_KEY) == std::optional<std::string>("1"); }

void PlayerKeys::setKeyOn() { store_.set(KEY_ON_KEY, "1"); }

// The key is stored without a check of its form; playerKey() would replace a malformed one on its
// next call.
void PlayerKeys::adoptKey(const std::string& key) {
    store_.set(PLAYER_KEY, key);
    setKeyOn();
}

}  // namespace tessmoor::meta
