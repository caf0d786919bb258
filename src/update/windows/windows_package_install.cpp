/*
 * Turns package bytes into an installer on disk and the command that starts it. installerOf
 * settles the kind and pairs it with a content writer, writeInFolder runs that writer into a new
 * folder, and prepareWindowsInstall picks the command line from the extension. The first failure
 * ends the chain and its text is passed on unchanged.
 */
#include "update/windows/windows_package_install.hpp"

#include <filesystem>

#include "update/installer_extension.hpp"
#include "update/package_kind.hpp"
#include "update/zip_package.hpp"

namespace tessmoor::update {
namespace {

// The installer's content and kind: the package itself, or the installer
// in it, unpacked straight into its file.
struct Installer {
    // From a ZIP archive this still reads the package's bytes when it is written, so the package
    // must outlive the write.
    FileContent content;
    InstallerExtension extension;
};

OrFailure<Installer> installerOf(std::span<const std::uint8_t> package) {
    using Result = OrFailure<Installer>;
    switch (packageKindOf(package)) {
        case PackageKind::SetupProgram: return Result::success({bytesContent(package), InstallerExtension::Exe});
        case PackageKind::WindowsInstaller: return Result::success({bytesContent(package), InstallerExtension::Msi});
        case PackageKind::Zip: {
            auto chosen = chooseFile(package, windowsInstallerChoice());
            if (!chosen.value) return Result::failed(chosen.failure);
            const auto extension = installerExtensionOf(chosen.value->name);
            // The extension has a value here: windowsInstallerChoice matches only names for which
            // installerExtensionOf gives one.
            return Result::success({std::move(chosen.value->content), *extension});
        }
        default: return Result::failed(INVALID_PACKAGE_FORMAT);
    }
}

// The installer in a new update folder; the folder goes again when the
// installer cannot be written.
OrFailure<std::string> writeInFolder(const Installer& installer, const UpdateNames& names,
                                     const std::string& folderParent) {
    const auto folder = makeUpdateFolder(names, folderParent);
    if (!folder.value) return folder;
    auto path = writeInstaller(*folder.value, names, installer.extension, installer.content);
    if (!path.value) {
        // remove deletes the folder only if it is empty, so a leftover file would keep it. The
        // error code form reports a failed removal without throwing, and the caller still gets the
        // write's failure.
        std::error_code ignored;
        std::filesystem::remove(*folder.value, ignored);
    }
    return path;
}

}  // namespace

OrFailure<Launch> prepareWindowsInstall(std::span<const std::uint8_t> package, const UpdateNames& names,
                                        const std::string& folderParent, std::string_view systemRoot,
                                        const InstallOptions& options) {
    const auto installer = installerOf(package);
    if (!installer.value) return OrFailure<Launch>::failed(installer.failure);
    const auto path = writeInFolder(*installer.value, names, folderParent);
    if (!path.value) return OrFailure<Launch>::failed(path.failure);
    // Only the msiexec.exe line needs systemRoot; a setup program is started by its own path.
    const InstallerCommandLine line = installer.value->extension == InstallerExtension::Exe
                                          ? setupProgramCommandLine(*path.value, options)
                                          : windowsInstallerCommandLine(*path.value, systemRoot, options);
    return OrFailure<Launch>::success({line.program, line.arguments});
}

}  // namespace tessmoor::update
