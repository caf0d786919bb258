#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "update/file_content.hpp"
#include "update/or_failure.hpp"

namespace tessmoor::update {

// Which file of an update archive to take, and the failure when it holds none.
struct EntryChoice {
    std::string failureWhenAbsent;
    std::function<bool(std::string_view entryName)> matches;
};

// Windows: a file named like a setup program or a Windows Installer package.
// An archive without one is no package of a known kind: "invalid updater
// binary format".
EntryChoice windowsInstallerChoice();

// Linux: a file whose base name (after the last "/" or "\") is the
// program's own file name, e.g. "tessmoor".
EntryChoice programChoice(std::string programFileName);

// A file chosen in an update archive. Its name is the archive's, for
// choosing and for messages only: it never becomes a path. Its content is
// unpacked as it is given, a chunk at a time, and is never held whole; it
// fails once more than the limit have come out, counted as they come
// whatever the archive says about them. It reads the archive's bytes, which
// must outlive it.
struct ChosenFile {
    std::string name;
    FileContent content;
};

inline constexpr std::uint64_t defaultUnpackLimit = 512ULL * 1024 * 1024;

// Reads a ZIP archive held in memory and chooses the first file, in the
// archive's order, that `choice` matches; directories and links never
// match. A file whose headers say it unpacks to more than `limit` bytes is
// refused here, before anything is written. Never throws.
OrFailure<ChosenFile> chooseFile(std::span<const std::uint8_t> archive, const EntryChoice& choice,
                                 std::uint64_t limit = defaultUnpackLimit);

}  // namespace tessmoor::update
