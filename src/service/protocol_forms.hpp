#pragma once

#include <cstddef>
#include <string_view>

// The forms of the short texts that the page sends the game service. A text
// of any other form is refused before it reaches the account rules or the
// storage. The forms of player keys and device ids, which the page shares,
// are in common/key_forms.hpp.
namespace tessmoor::service {

// 1 to `maxSize` characters of a to z, 0 to 9 and "-": game ids, season
// keys, platform words.
bool isWord(std::string_view text, std::size_t maxSize);

// 1 to 64 characters of A to Z, a to z, 0 to 9, ".", "_" and "-".
bool isItemId(std::string_view text);

// "" (never) or a real day written "YYYY-MM-DD".
bool isDayOrEmpty(std::string_view text);

}  // namespace tessmoor::service
