#include "update/windows/windows_package_install.hpp"

#include <vector>

#include "update/installer_extension.hpp"
#include "update/package_kind.hpp"
#include "update/zip_package.hpp"

namespace tessmoor::update {
namespace {

// The installer's bytes and kind: the package itself, or the installer in it.
struct Installer {
    std::vector<std::uint8_t> bytes;
    InstallerExtension extension;
};

OrFailure<Installer> installerOf(std::span<const std::uint8_t> package) {
    using Result = OrFailure<Installer>;
    switch (packageKindOf(package)) {
        case PackageKind::SetupProgram:
            return Result::success({{package.begin(), package.end()}, InstallerExtension::Exe});
        case PackageKind::WindowsInstaller:
            return Result::success({{package.begin(), package.end()}, InstallerExtension::Msi});
        case PackageKind::Zip: {
            auto unpacked = unpackChosenFile(package, windowsInstallerChoice());
            if (!unpacked.value) return Result::failed(unpacked.failure);
            const auto extension = installerExtensionOf(unpacked.value->name);
            return Result::success({std::move(unpacked.value->bytes), *extension});
        }
        default: return Result::failed(INVALID_PACKAGE_FORMAT);
    }
}

}  // namespace

OrFailure<Launch> prepareWindowsInstall(std::span<const std::uint8_t> package, const UpdateNames& names,
                                        const std::string& folderParent, std::string_view systemRoot,
                                        const InstallOptions& options) {
    const auto installer = installerOf(package);
    if (!installer.value) return OrFailure<Launch>::failed(installer.failure);
    const auto folder = makeUpdateFolder(names, folderParent);
    if (!folder.value) return OrFailure<Launch>::failed(folder.failure);
    const auto path = writeInstaller(*folder.value, names, installer.value->extension, installer.value->bytes);
    if (!path.value) return OrFailure<Launch>::failed(path.failure);
    const InstallerCommandLine line = installer.value->extension == InstallerExtension::Exe
                                          ? setupProgramCommandLine(*path.value, options)
                                          : windowsInstallerCommandLine(*path.value, systemRoot, options);
    return OrFailure<Launch>::success({line.program, line.arguments});
}

}  // namespace tessmoor::update
