#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/case_names.hpp"
#include "update/zip_archive_builder.hpp"
#include "update/zip_package.hpp"

using namespace tessmoor::update;
using tessmoor::testing::ArchiveEntry;
using tessmoor::testing::EntryKind;
using tessmoor::testing::Storage;
using tessmoor::testing::zipArchive;

namespace {

std::string textOf(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// An archive's entries and the one that should be taken ("" for none).
struct ChoiceCase {
    std::vector<ArchiveEntry> entries;
    std::string taken;
};

// `absent` is the failure when the archive holds no such file.
void expectTaken(const ChoiceCase& choiceCase, const EntryChoice& choice, const std::string& absent) {
    const auto result = unpackChosenFile(zipArchive(choiceCase.entries), choice);
    if (choiceCase.taken.empty()) {
        EXPECT_FALSE(result.value) << result.value->name;
        EXPECT_EQ(result.failure, absent);
        return;
    }
    ASSERT_TRUE(result.value) << result.failure;
    EXPECT_EQ(result.value->name, choiceCase.taken);
    EXPECT_EQ(textOf(result.value->bytes), "content of " + choiceCase.taken);
}

ArchiveEntry file(std::string name, Storage storage = Storage::Deflated) {
    std::string content = "content of " + name;
    return {std::move(name), std::move(content), EntryKind::File, storage};
}

ArchiveEntry folder(std::string name) { return {std::move(name), "", EntryKind::Folder}; }

ArchiveEntry link(std::string name) { return {std::move(name), "/bin/sh", EntryKind::Link}; }

class WindowsInstallerChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(WindowsInstallerChoice, TakesTheFirstFileNamedLikeAnInstaller) {
    expectTaken(GetParam(), windowsInstallerChoice(), "invalid updater binary format");
}

INSTANTIATE_TEST_SUITE_P(
    Archives, WindowsInstallerChoice,
    testing::Values(ChoiceCase{{file("setup.exe"), file("readme.txt")}, "setup.exe"},
                    ChoiceCase{{file("readme.txt"), file("tessmoor.msi")}, "tessmoor.msi"},
                    ChoiceCase{{file("first.msi"), file("second.exe")}, "first.msi"},
                    ChoiceCase{{file("SETUP.EXE")}, "SETUP.EXE"},
                    ChoiceCase{{file("Setup.Msi", Storage::Stored)}, "Setup.Msi"},
                    ChoiceCase{{file("readme.txt"), file("notes.exe.txt"), file("exe"), file("setup.msix")}, ""},
                    ChoiceCase{{}, ""}, ChoiceCase{{file("../../escape.exe")}, "../../escape.exe"},
                    ChoiceCase{{file("/tmp/absolute.msi")}, "/tmp/absolute.msi"},
                    ChoiceCase{{file("bin\\setup.exe")}, "bin\\setup.exe"},
                    ChoiceCase{{folder("setup.exe/"), folder("tools.msi/"), file("real.msi")}, "real.msi"},
                    ChoiceCase{{link("setup.exe"), file("real.exe")}, "real.exe"}),
    CaseNumber{});

class LinuxProgramChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(LinuxProgramChoice, TakesTheFirstFileNamedLikeTheProgram) {
    expectTaken(GetParam(), programChoice("tessmoor"), "the update archive holds no program named \"tessmoor\"");
}

INSTANTIATE_TEST_SUITE_P(
    Archives, LinuxProgramChoice,
    testing::Values(ChoiceCase{{file("README"), file("tessmoor")}, "tessmoor"},
                    ChoiceCase{{file("tessmoor-0.2.5/tessmoor", Storage::Stored)}, "tessmoor-0.2.5/tessmoor"},
                    ChoiceCase{{file("bin\\tessmoor")}, "bin\\tessmoor"},
                    ChoiceCase{{folder("tessmoor/"), file("tessmoor.sig"), file("tessmoor-helper"), file("x/tessmoor")},
                               "x/tessmoor"},
                    ChoiceCase{{link("tessmoor"), file("Tessmoor"), file("tessmoor.exe")}, ""}),
    CaseNumber{});

TEST(ZipPackage, TakesOnlyFilesWhateverTheChoice) {
    const EntryChoice anything{"no file", [](std::string_view) { return true; }};
    expectTaken({{folder("docs/"), file("tools\\"), link("tessmoor"), file("readme")}, "readme"}, anything, "no file");
    expectTaken({{folder("docs/"), link("tessmoor")}, ""}, anything, "no file");
}

TEST(ZipPackage, NamesTheProgramItLooksForWhenItIsMissing) {
    EXPECT_EQ(unpackChosenFile(zipArchive({file("README")}), programChoice("tessmoor")).failure,
              "the update archive holds no program named \"tessmoor\"");
}

TEST(ZipPackage, ReadsAnArchiveBehindTheSpanningMarker) {
    const auto archive = tessmoor::testing::withSpanningMarker(zipArchive({file("readme.txt"), file("setup.exe")}));
    const auto result = unpackChosenFile(archive, windowsInstallerChoice());
    ASSERT_TRUE(result.value) << result.failure;
    EXPECT_EQ(textOf(result.value->bytes), "content of setup.exe");
}

constexpr std::uint64_t mebibyte = 1024 * 1024;

// What comes of an archive under a limit on the unpacked size: the file, or
// the failure's text ("" when the file is taken).
struct LimitCase {
    const char* label;
    std::vector<std::uint8_t> archive;
    std::uint64_t limit;
    std::string failure;
};

TEST(ZipPackage, CountsTheUnpackedBytesAgainstTheLimitWhateverTheHeadersSay) {
    const auto bomb = zipArchive({{"big.exe", std::string(4 * mebibyte, '\0')}});
    const std::string tooLarge = "the file \"big.exe\" in the update archive unpacks to more than 1048576 bytes";
    const std::vector<std::uint8_t> small = zipArchive({file("small.exe")});
    const auto exactly = [](Storage storage) {
        return zipArchive({{"fits.exe", std::string(1000, 'a'), EntryKind::File, storage}});
    };
    const std::vector<LimitCase> cases{
        {"highly compressed", bomb, mebibyte, tooLarge},
        {"claims to be small", tessmoor::testing::claimingUncompressedSize(bomb, 100), mebibyte, tooLarge},
        {"claims to be huge", tessmoor::testing::claimingUncompressedSize(small, 0xfffffff0), mebibyte, ""},
        {"deflated, exactly the limit", exactly(Storage::Deflated), 1000, ""},
        {"stored, exactly the limit", exactly(Storage::Stored), 1000, ""},
        {"deflated, one byte over", exactly(Storage::Deflated), 999,
         "the file \"fits.exe\" in the update archive unpacks to more than 999 bytes"},
        {"stored, one byte over", exactly(Storage::Stored), 999,
         "the file \"fits.exe\" in the update archive unpacks to more than 999 bytes"},
    };
    for (const LimitCase& limitCase : cases) {
        SCOPED_TRACE(limitCase.label);
        const auto result = unpackChosenFile(limitCase.archive, windowsInstallerChoice(), limitCase.limit);
        EXPECT_EQ(result.failure, limitCase.failure);
        EXPECT_EQ(result.value.has_value(), limitCase.failure.empty());
    }
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ZipPackage, TellsWhyAnArchiveCannotBeRead) {
    const auto archive = zipArchive({{"setup.exe", std::string(1000, 'a'), EntryKind::File, Storage::Stored}});
    auto cut = archive;
    cut.resize(cut.size() / 2);
    auto damaged = archive;
    damaged.at(500) ^= 0xff;  // in the content, after the 30-byte header and the name
    const std::string notZip = "the update package is not a readable ZIP archive: ";
    const std::vector<LimitCase> cases{
        {"a setup program", bytesOf("MZ\x90 a setup program"), mebibyte, notZip + "Not a zip archive"},
        {"cut in half", cut, mebibyte, notZip + "Not a zip archive"},
        {"damaged content", damaged, mebibyte,
         "the file \"setup.exe\" in the update archive cannot be read: CRC error"},
        {"no entries", zipArchive({}), mebibyte, "invalid updater binary format"},
    };
    for (const LimitCase& limitCase : cases) {
        SCOPED_TRACE(limitCase.label);
        const auto result = unpackChosenFile(limitCase.archive, windowsInstallerChoice(), limitCase.limit);
        EXPECT_FALSE(result.value);
        EXPECT_EQ(result.failure, limitCase.failure);
    }
}

}  // namespace
