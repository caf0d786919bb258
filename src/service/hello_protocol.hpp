#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The body of POST "/api/hello": the daily start-up ping, which names no
// player and no device.
namespace tessmoor::service {

inline constexpr std::size_t MAX_HELLO_SIZE = 1024;
inline constexpr std::size_t MAX_PLATFORM_SIZE = 20;

struct HelloPing {
    std::string game;      // "g"
    std::string platform;  // "p"
    bool first = false;    // "n": 1 on the first start ever on the device

    bool operator==(const HelloPing&) const = default;
};

// The ping a body holds: {"g": a game id, "p": a platform word of at most
// MAX_PLATFORM_SIZE characters, "n": 0 or 1}; none for anything else. Never
// throws.
std::optional<HelloPing> readHelloPing(std::string_view body);

std::string helloPingText(const HelloPing& ping);

}  // namespace tessmoor::service
