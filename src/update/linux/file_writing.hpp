#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "update/file_content.hpp"
#include "update/or_failure.hpp"

namespace tessmoor::update {

// "<action> <subject>: <the system's reason for errno>". Reads errno before
// anything else, so call it straight after the call that failed.
std::string systemFailure(std::string_view action, std::string_view subject = {});

// Writes the content to the open file, flushes it to the disk and closes
// the file, whatever happens.
MaybeFailure writeSyncAndClose(int file, const FileContent& content);

// Creates `path`, which must not exist yet (not even as a link), with
// `mode` and the content; leaves nothing behind when that fails.
MaybeFailure writeNewFile(const std::string& path, const FileContent& content, mode_t mode);

// Flushes a folder's entries (a file made or renamed in it) to the disk.
MaybeFailure syncFolder(const std::string& folder);

}  // namespace tessmoor::update
