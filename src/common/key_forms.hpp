#pragma once

#include <cstddef>
#include <string_view>

// The forms of the player key and the device id, which the page draws and
// checks and the game service refuses in any other form.
namespace tessmoor::key_forms {

// The 32 characters of keys of the "pk_" form and of device ids: 0 to 9 and
// a to z without i, l, o and u, which read like other characters.
inline constexpr std::string_view KEY_ALPHABET = "0123456789abcdefghjkmnpqrstvwxyz";

// The characters after "pk_" and after "pp_", and of a device id.
inline constexpr std::size_t SHORT_KEY_SIZE = 20;
inline constexpr std::size_t LONG_KEY_SIZE = 24;
inline constexpr std::size_t DEVICE_ID_SIZE = 12;

// a to z or 0 to 9.
bool isLowerOrDigit(char c);

// "pk_" and 20 characters of KEY_ALPHABET, or "pp_" and 24 of a to z and 0 to 9.
bool isPlayerKey(std::string_view text);

// 12 characters of a to z and 0 to 9.
bool isDeviceId(std::string_view text);

}  // namespace tessmoor::key_forms
