#pragma once

#include <optional>
#include <string_view>

namespace tessmoor::update {

// How a Windows installer's file is named: a setup program (".exe") or a
// Windows Installer package (".msi").
enum class InstallerExtension { Exe, Msi };

// The installer extension of a file name: "exe" or "msi" after its last
// dot, in any case. Nothing for other names.
std::optional<InstallerExtension> installerExtensionOf(std::string_view fileName);

// ".exe" or ".msi".
std::string_view dotted(InstallerExtension extension);

}  // namespace tessmoor::update
