/*
 * Checks with a table of file names which ones installerExtensionOf takes for installers.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "update/installer_extension.hpp"

using namespace tessmoor::update;

namespace {

// What follows the last dot has to match as a whole: "setup.exe.txt" counts as txt, "setup.msix"
// is too long and "setup.ex" too short. A bare ".exe" still counts.
TEST(InstallerExtension, IsExeOrMsiAfterTheLastDotInAnyCase) {
    const struct {
        std::string_view name;
        std::optional<InstallerExtension> extension;
    } cases[] = {
        {"setup.exe", InstallerExtension::Exe},
        {"SETUP.EXE", InstallerExtension::Exe},
        {"a.b.Msi", InstallerExtension::Msi},
        {"dir.txt/setup.msi", InstallerExtension::Msi},
        {".exe", InstallerExtension::Exe},
        {"setup.exe.txt", std::nullopt},
        {"setupexe", std::nullopt},
        {"setup.", std::nullopt},
        {"setup.msix", std::nullopt},
        {"setup.ex", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, extension] : cases) EXPECT_EQ(installerExtensionOf(name), extension) << name;
}

}  // namespace
