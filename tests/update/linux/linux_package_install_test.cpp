// The Linux program's install from a verified package: the new program,
// bare or in a ZIP archive, put in place of the old one, or refused with
// the old one untouched and nothing left beside it.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "update/linux/linux_package_install.hpp"
#include "update/scratch_folder.hpp"
#include "update/zip_archive_builder.hpp"

namespace tessmoor::update {
namespace {

using testing::claimingUncompressedSize;
using testing::contentOf;
using testing::namesIn;
using testing::ScratchFolder;
using testing::zipArchive;

// Split after \x7f because a hex escape takes in all hex digits that follow, and the E of ELF is
// one.
const std::string NEW_PROGRAM =
    "\x7f"
    "ELF the new program";

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// Each row runs the whole install and then checks the program's file, its folder and the launch
// given back. A matching file name is not enough: the archive that holds a shell script as
// "tessmoor" is refused for its content. The size row claims 0xfffffff0 bytes, 4294967280, against
// a limit of 536870912, while the real content is a few bytes, so the claim alone leads to the
// refusal.
TEST(LinuxPackageInstall, PutsTheProgramInPlaceOrLeavesTheOldOneAlone) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> package;
        std::string failure;  // "" when it is installed
    } cases[] = {
        {"a bare program", bytes(NEW_PROGRAM), ""},
        {"a ZIP archive holding it", zipArchive({{"README", "hello"}, {"tessmoor-0.2.5/tessmoor", NEW_PROGRAM}}), ""},
        {"a ZIP archive holding something else under its name", zipArchive({{"tessmoor", "#!/bin/sh"}}),
         "invalid updater binary format"},
        {"a ZIP archive whose program says it unpacks beyond the limit",
         claimingUncompressedSize(zipArchive({{"tessmoor", NEW_PROGRAM}}), 0xfffffff0),
         "the file \"tessmoor\" in the update archive unpacks to more than 536870912 bytes"},
        {"a Windows setup program", bytes("MZ a setup program"), "invalid updater binary format"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each row, so that no row sees what another one installed or left
        // behind.
        const ScratchFolder folder;
        const std::string executable = folder / "tessmoor";
        std::ofstream(executable, std::ios::binary) << "old program";

        const auto launch = installLinuxPackage(c.package, executable, {"--level", "3"});

        EXPECT_EQ(launch.failure, c.failure);
        EXPECT_EQ(contentOf(executable), c.failure.empty() ? NEW_PROGRAM : "old program");
        EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"tessmoor"});
        if (launch.value) {
            // The launch names the path that was replaced, so starting it runs the new program,
            // with the caller's arguments unchanged.
            EXPECT_EQ(launch.value->program, executable);
            EXPECT_EQ(launch.value->arguments, (std::vector<std::string>{"--level", "3"}));
        }
    }
}

}  // namespace
}  // namespace tessmoor::update
