#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "update/or_failure.hpp"

namespace tessmoor::update {

// Takes a file's bytes a piece at a time, in order; why it could not, or
// nothing.
using PieceSink = std::function<MaybeFailure(std::span<const std::uint8_t> piece)>;

// A file's content, given to a sink piece by piece: an update's bytes held
// in memory, or a file unpacked from a package as it comes out, which is
// never held whole. Why it could not be given, or nothing.
using FileContent = std::function<MaybeFailure(const PieceSink& sink)>;

// The content of `bytes`, which must outlive it.
inline FileContent bytesContent(std::span<const std::uint8_t> bytes) {
    return [bytes](const PieceSink& sink) { return sink(bytes); };
}

}  // namespace tessmoor::update
