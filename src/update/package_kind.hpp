#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessmoor::update {

// What an update package is, told by its leading bytes.
enum class PackageKind {
    SetupProgram,      // a Windows program (4D 5A)
    WindowsInstaller,  // a Windows Installer package (D0 CF 11 E0 A1 B1 1A E1)
    Zip,               // a ZIP archive that holds one of the two above
    ElfExecutable,     // a Linux program (7F 45 4C 46), installed by the Linux build
    Unknown,           // fails with INVALID_PACKAGE_FORMAT
};

// How an install fails for a package that is none of its kinds, and for a
// ZIP archive that holds no installer.
inline constexpr const char* INVALID_PACKAGE_FORMAT = "invalid updater binary format";

PackageKind packageKindOf(std::string_view bytes);

inline PackageKind packageKindOf(std::span<const std::uint8_t> bytes) {
    return packageKindOf({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace tessmoor::update
