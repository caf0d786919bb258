#pragma once

#include <optional>
#include <span>
#include <string>

namespace tessmoor::shell {

// The bytes of one complete brotli stream (RFC 7932); nothing when the input
// is not exactly one valid stream (corrupt, cut short, or followed by more
// bytes).
std::optional<std::string> decompressBrotli(std::span<const unsigned char> compressed);

}  // namespace tessmoor::shell
