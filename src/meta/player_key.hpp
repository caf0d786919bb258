#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store.hpp"

// The player key: a random key naming the player's record on the game
// service, shown grouped for reading and typed back on another device; and
// the device's own id. Both are shared by the maker's games in one store.
namespace tessmoor::meta {

inline constexpr std::string_view PLAYER_KEY = "pelmora.player";
inline constexpr std::string_view DEVICE_KEY = "pelmora.device";
inline constexpr std::string_view KEY_ON_KEY = "pelmora.keyon";

// Bytes from a cryptographic random source.
using SecureBytes = std::function<std::vector<std::uint8_t>(std::size_t count)>;

// "PEL-" and the key's characters in upper case, in groups of 5 (of 6 for a
// key of 24).
std::string keyDisplay(std::string_view key);
// The key a typed text stands for, or none.
std::optional<std::string> parseKey(std::string_view typed);

// The stored keys, created when missing; "" when the store cannot be used.
class PlayerKeys {
public:
    PlayerKeys(platform::Store& store, SecureBytes bytes) : store_(store), bytes_(std::move(bytes)) {}

    std::string playerKey();
    std::string deviceId();
    bool keyOn();
    void setKeyOn();
    // Stores the key as this device's and switches it on; failures are ignored.
    void adoptKey(const std::string& key);

private:
    platform::Store& store_;
    SecureBytes bytes_;

    std::string drawn(std::size_t count);
};

}  // namespace tessmoor::meta
