// The Windows program's install, prepared here where it cannot run: which
// installer is written where, and the command line that starts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "update/scratch_folder.hpp"
#include "update/windows/windows_package_install.hpp"
#include "update/zip_archive_builder.hpp"

namespace tessmoor::update {
namespace {

using testing::ArchiveEntry;
using testing::zipArchive;

// A bare package has no entry name to go by, so its first bytes must tell a setup program from an
// installer package. The words after them are filler that the tests find again in the written
// file.
const std::string SETUP = "MZ a setup program";
const std::string MSI = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1 a Windows Installer package";

std::vector<std::uint8_t> bytes(const std::string& text) { return {text.begin(), text.end()}; }

// The directory of a ZIP archive stands at its end, so cutting off the second half leaves the
// entry's data but nothing by which to open the archive.
std::vector<std::uint8_t> firstHalf(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() / 2);
    return bytes;
}

// A stored setup program with a byte of its content changed: the archive
// opens, the installer does not unpack.
std::vector<std::uint8_t> damagedInstallerArchive() {
    // Stored, so the content lies in the archive as it is. It begins after a 30-byte header and
    // the 9-byte name and runs for 1018 bytes, so byte 500 falls among the letters and not in a
    // header.
    auto archive =
        zipArchive({{"setup.exe", SETUP + std::string(1000, 'a'), testing::EntryKind::File, testing::Storage::Stored}});
    // Flipping all eight bits is sure to change the byte, so the checksum no longer matches.
    archive.at(500) ^= 0xff;
    return archive;
}

// Takes off one pair of enclosing quotes. The length is checked so that a single quote character,
// both first and last, is not taken for a pair.
std::string unquoted(const std::string& argument) {
    return argument.size() >= 2 && argument.front() == '"' && argument.back() == '"'
               ? argument.substr(1, argument.size() - 2)
               : argument;
}

std::string fileText(const std::string& path) {
    // Binary mode keeps the bytes as written. A file that cannot be opened reads as "", which then
    // fails the comparison with the installer's bytes.
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(WindowsPackageInstall, WritesTheInstallerAndBuildsItsCommandLine) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> package;
        std::vector<std::string> gameArguments;
        // What the installer's file must hold: for an archive this is the entry's content, not the
        // archive.
        std::string installedBytes;
        // Made from the product's name and version. An entry's own name contributes its kind at
        // most, so "../../setup.EXE" cannot choose where the file goes.
        std::string fileName;
        std::string program;                 // "" for the installer itself
        std::vector<std::string> arguments;  // "{path}" stands for the installer's path
    } cases[] = {
        {"a bare setup program",
         bytes(SETUP),
         {},
         SETUP,
         "tessmoor-0.2.5-installer.exe",
         "",
         {"/P", "/UPDATE", "/R", "/ARGS"}},
        {"a setup program, the game started with arguments",
         bytes(SETUP),
         {"--level", "a b"},
         SETUP,
         "tessmoor-0.2.5-installer.exe",
         "",
         {"/P", "/UPDATE", "/R", "/ARGS", "--level", "\"a b\""}},
        {"a bare package",
         bytes(MSI),
         {},
         MSI,
         "tessmoor-0.2.5-installer.msi",
         "C:\\Windows\\System32\\msiexec.exe",
         {"/i", "{path}", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"\""}},
        {"a ZIP archive holding a package",
         zipArchive({{"readme.txt", "hello"}, {"tessmoor_0.2.5_x64.msi", MSI}}),
         {},
         MSI,
         "tessmoor-0.2.5-installer.msi",
         "C:\\Windows\\System32\\msiexec.exe",
         {"/i", "{path}", "/passive", "/promptrestart", "AUTOLAUNCHAPP=True", "LAUNCHAPPARGS=\"\""}},
        {"a ZIP archive holding a setup program under a name that climbs out",
         zipArchive({{"../../setup.EXE", SETUP}}),
         {},
         SETUP,
         "tessmoor-0.2.5-installer.exe",
         "",
         {"/P", "/UPDATE", "/R", "/ARGS"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::ScratchFolder parent;
        // The mode and the restart keep their defaults, which the expected "/P" or "/passive" and
        // the restart arguments rely on.
        InstallOptions options;
        options.gameArguments = c.gameArguments;
        const auto launch =
            prepareWindowsInstall(c.package, {"tessmoor", "0.2.5"}, parent.path(), "C:\\Windows", options);
        ASSERT_TRUE(launch.value) << launch.failure;
        // On the command line the package's path is quoted: here it holds "/".
        const std::filesystem::path installer =
            c.program.empty() ? launch.value->program : unquoted(launch.value->arguments.at(1));
        EXPECT_EQ(installer.filename(), c.fileName);
        // Two steps up from the file: the first gives the new folder, the second must give the
        // parent itself. An entry name that climbed out would break this.
        EXPECT_EQ(installer.parent_path().parent_path(), parent.path()) << "inside a new folder of the parent";
        EXPECT_EQ(fileText(installer), c.installedBytes);
        EXPECT_EQ(launch.value->program, c.program.empty() ? installer.string() : c.program);
        // A copy, because the installer's path is known only after the call and has to be filled
        // in.
        std::vector<std::string> expected = c.arguments;
        for (std::string& argument : expected)
            if (argument == "{path}") argument = "\"" + installer.string() + "\"";
        // Compares the whole list, so the order of the arguments counts as well as their text.
        EXPECT_EQ(launch.value->arguments, expected);
    }
}

TEST(WindowsPackageInstall, RefusesPackagesWithoutAnInstaller) {
    const struct {
        const char* name;
        std::vector<std::uint8_t> package;
        // The text shows how far the package got: not recognized, not readable as an archive, too
        // large, or damaged. For the size, the header claims 0xfffffff0 = 4294967280 bytes against
        // a limit of 536870912, which is 512 * 1024 * 1024.
        std::string failure;
    } cases[] = {
        {"a Linux program",
         bytes("\x7f"
               "ELF"),
         "invalid updater binary format"},
        {"unknown bytes", bytes("#!/bin/sh"), "invalid updater binary format"},
        // A ZIP package is one that holds a setup program or an installer package.
        {"a ZIP archive without an installer", zipArchive({{"readme.txt", "hello"}, {"setup.msix", MSI}}),
         "invalid updater binary format"},
        // Left to us: its reader's reason.
        {"a ZIP archive cut short", firstHalf(zipArchive({{"setup.exe", SETUP}})),
         "the update package is not a readable ZIP archive: Not a zip archive"},
        // Its installer refused before anything is written, or while it is.
        {"a ZIP archive whose installer says it unpacks beyond the limit",
         testing::claimingUncompressedSize(zipArchive({{"setup.exe", SETUP}}), 0xfffffff0),
         "the file \"setup.exe\" in the update archive unpacks to more than 536870912 bytes"},
        {"a ZIP archive whose installer is damaged", damagedInstallerArchive(),
         "the file \"setup.exe\" in the update archive cannot be read: CRC error"},
    };
    for (const auto& c : cases) {
        testing::ScratchFolder parent;
        // The system folder and the options are left empty, as no command line is expected from
        // these packages.
        const auto launch = prepareWindowsInstall(c.package, {"tessmoor", "0.2.5"}, parent.path(), "", {});
        EXPECT_FALSE(launch.value) << c.name;
        EXPECT_EQ(launch.failure, c.failure) << c.name;
        // Covers the new folder too, not just the file. The damaged installer matters most here:
        // its checksum can fail only after unpacking has begun, so whatever was created by then
        // must be gone again.
        EXPECT_TRUE(std::filesystem::is_empty(parent.path())) << c.name << ": nothing written";
    }
}

}  // namespace
}  // namespace tessmoor::update
