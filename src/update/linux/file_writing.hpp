#pragma once

#include <sys/types.h>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "update/or_failure.hpp"

namespace tessmoor::update {

// "<action> <subject>: <the system's reason for errno>". Reads errno before
// anything else, so call it straight after the call that failed.
std::string systemFailure(std::string_view action, std::string_view subject = {});

// Writes all of `bytes` to the open file, flushes them to the disk and
// closes the file, whatever happens.
MaybeFailure writeSyncAndClose(int file, std::span<const std::uint8_t> bytes);

// Creates `path`, which must not exist yet (not even as a link), with
// `mode` and `bytes`; leaves nothing behind when that fails.
MaybeFailure writeNewFile(const std::string& path, std::span<const std::uint8_t> bytes, mode_t mode);

// Flushes a folder's entries (a file made or renamed in it) to the disk.
MaybeFailure syncFolder(const std::string& folder);

}  // namespace tessmoor::update
