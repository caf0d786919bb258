/*
 * Tells the two kinds of installer apart by the end of the file name, and gives the ending back
 * with its dot.
 */
#include "update/installer_extension.hpp"

#include "common/ascii_case.hpp"

namespace tessmoor::update {

std::optional<InstallerExtension> installerExtensionOf(std::string_view fileName) {
    // The last dot decides: "setup.1.2.EXE" is an Exe, while "setup.exe.zip" is neither.
    const std::size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    const std::string_view extension = fileName.substr(dot + 1);
    if (shell::equalIgnoringAsciiCase(extension, "exe")) return InstallerExtension::Exe;
    if (shell::equalIgnoringAsciiCase(extension, "msi")) return InstallerExtension::Msi;
    return std::nullopt;
}

std::string_view dotted(InstallerExtension extension) { return extension == InstallerExtension::Exe ? ".exe" : ".msi"; }

}  // namespace tessmoor::update
