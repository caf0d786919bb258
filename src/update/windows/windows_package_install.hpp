#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "update/windows/installer_command_line.hpp"
#include "update/or_failure.hpp"
#include "update/update_folder.hpp"
#include "update/updater.hpp"

namespace tessmoor::update {

// Prepares a verified package of the Windows program for its installer:
// a setup program or a Windows Installer package is written to a new update
// folder (from a ZIP archive, its first file named like one, unpacked
// straight into its file within the unpack limit; neither the folder nor
// the file is left when that fails), and the command line to start it is
// built. Any other package fails with "invalid
// updater binary format". The launch's arguments are already quoted for
// the command line: the Windows launcher joins them with single spaces.
OrFailure<Launch> prepareWindowsInstall(std::span<const std::uint8_t> package, const UpdateNames& names,
                                        const std::string& folderParent, std::string_view systemRoot,
                                        const InstallOptions& options);

}  // namespace tessmoor::update
