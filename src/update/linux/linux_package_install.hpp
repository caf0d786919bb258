#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "update/or_failure.hpp"
#include "update/updater.hpp"

namespace tessmoor::update {

// Installs a verified package of the Linux program: the new executable
// itself, or a ZIP archive holding it under the program's file name. It
// replaces the running executable in one step, and the game starts again
// from the same file with its own arguments. A program in an archive is
// unpacked straight into the new file, never held in memory, and one that
// unpacks beyond the limit is refused with nothing left behind. Any other
// package fails with "invalid updater binary format".
OrFailure<Launch> installLinuxPackage(std::span<const std::uint8_t> package, const std::string& executablePath,
                                      const std::vector<std::string>& gameArguments);

}  // namespace tessmoor::update
