#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "update/file_content.hpp"
#include "update/installer_extension.hpp"
#include "update/or_failure.hpp"

namespace tessmoor::update {

// The product and the version an update folder and its installer are named
// after. Both come from outside (the version from the manifest), so each
// goes into a name only as a safe piece (see safeNamePiece).
struct UpdateNames {
    std::string_view product;  // "tessmoor"
    std::string_view version;  // the offered version, e.g. "0.2.5"
};

// `text` as a piece of one file name: letters, digits, ".", "+", "-" and "_"
// are kept and every other byte (a "/", a NUL...) becomes "_"; at most 64
// bytes. Never empty.
std::string safeNamePiece(std::string_view text);

// A new folder of its own for one update's installer, only for this user:
// "<product>-<version>-updater-" and six random characters, under `parent`.
// Its path, or why it could not be made.
OrFailure<std::string> makeUpdateFolder(const UpdateNames& names, const std::string& parent);

// The same under the system's temporary folder (TMPDIR, or /tmp).
OrFailure<std::string> makeUpdateFolder(const UpdateNames& names);

// Writes an installer into `folder` as "<product>-<version>-installer.exe"
// (or ".msi"). The name is always this one: names from an update archive
// never reach the path. The installer's path, or why it was not written
// (and then no file is left).
OrFailure<std::string> writeInstaller(const std::string& folder, const UpdateNames& names, InstallerExtension extension,
                                      const FileContent& content);

}  // namespace tessmoor::update
