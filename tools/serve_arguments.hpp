#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace tessmoor::serve {

inline constexpr std::string_view USAGE = "usage: tessmoor-serve --port N   (0 to 65535; 0 picks a free port)\n";

// The port of the command line "--port N" (program name left out); nothing
// for any other command line.
std::optional<std::uint16_t> parsePort(std::span<const std::string_view> args);

}  // namespace tessmoor::serve
