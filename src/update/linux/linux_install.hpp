#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "update/file_content.hpp"
#include "update/or_failure.hpp"

namespace tessmoor::update {

// The Linux program is one executable. An update replaces that file where
// it lies, which only works where this user may write; a system-wide or
// distribution install is kept current by whoever installed it.

// The running program's own file, from /proc/self/exe (links resolved).
// Nothing when it cannot be read. Ask before replacing the file: afterwards
// the link names the old, deleted one.
std::optional<std::string> runningExecutablePath();

// Whether this user may make and rename files in `folder`.
bool isWritableFolder(const std::string& folder);

using FolderCheck = std::function<bool(const std::string& folder)>;

// True when the executable's folder is not writable (by `writable`): the
// check then answers that updates are managed elsewhere and nothing is
// downloaded.
bool updatesManagedElsewhere(const std::string& executablePath, const FolderCheck& writable = isWritableFolder);

// Puts the content in place of the executable: writes it to a new file in
// the same folder (mode 0755, flushed to the disk), renames it over the
// executable in one step and flushes the folder. `executablePath` names the
// file itself (as runningExecutablePath gives it): a link there would be
// replaced, not followed. A running copy of the old program keeps its file
// open and goes on working. On failure (the content's own among them) the
// old executable is untouched and no new file is left behind.
MaybeFailure replaceExecutable(const std::string& executablePath, const FileContent& content);

}  // namespace tessmoor::update
