#pragma once

#include <cstddef>
#include <string_view>

// The forms of the short texts that the page sends the game service. A text
// of any other form is refused before it reaches the account rules or the
// storage.
namespace tessmoor::service {

// The 32 characters of player keys of the "pk_" form.
inline constexpr std::string_view KEY_ALPHABET = "0123456789abcdefghjkmnpqrstvwxyz";

// 1 to `maxSize` characters of a to z, 0 to 9 and "-": game ids, season
// keys, platform words.
bool isWord(std::string_view text, std::size_t maxSize);

// "pk_" and 20 characters of KEY_ALPHABET, or "pp_" and 24 of a to z and 0 to 9.
bool isPlayerKey(std::string_view text);

// 12 characters of a to z and 0 to 9.
bool isDeviceId(std::string_view text);

// 1 to 64 characters of A to Z, a to z, 0 to 9, ".", "_" and "-".
bool isItemId(std::string_view text);

// "" (never) or a real day written "YYYY-MM-DD".
bool isDayOrEmpty(std::string_view text);

}  // namespace tessmoor::service
