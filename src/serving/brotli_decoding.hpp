#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace tessmoor::shell {

// The bytes of one complete brotli stream (RFC 7932); nothing when the input
// is not exactly one valid stream (corrupt, cut short, or followed by more
// bytes).
std::optional<std::string> decompressBrotli(std::span<const unsigned char> compressed);

// The first `count` bytes of a brotli stream, decoded no further: fewer when
// the stream is shorter, and only what decodes before a fault in a broken one.
std::string decompressBrotliStart(std::span<const unsigned char> compressed, std::size_t count);

}  // namespace tessmoor::shell
