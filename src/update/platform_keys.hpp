#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::update {

// The keys of the manifest's `platforms` object that this program looks up,
// in order: the system, the architecture and the installer kind joined by
// hyphens, then the system and the architecture alone.
std::vector<std::string> platformKeys(std::string_view system, std::string_view architecture,
                                      std::string_view installerKind);

// "windows-x86_64-nsis", then "windows-x86_64".
std::vector<std::string> windowsPlatformKeys();

// "linux-" and the architecture ("linux-x86_64"): the Linux program is one
// executable, with no installer kind.
std::vector<std::string> linuxPlatformKeys(std::string_view architecture);

// The architecture this program was built for, named as the keys name it
// ("x86_64", "aarch64", "i686", "armv7", "riscv64"), or "unknown".
std::string_view buildArchitecture();

}  // namespace tessmoor::update
