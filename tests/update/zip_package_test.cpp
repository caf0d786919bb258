/*
 * Checks how a file is chosen from a ZIP archive and unpacked piece by piece. Archives are built
 * in memory, a choice picks an entry by its name, and the chosen value then hands its content to a
 * sink. Failures can come at either stage: at the choice, when no entry fits or the headers
 * already tell of a problem, or during unpacking, when the real bytes do. The tests therefore
 * cover names, size limits with honest and false headers, what stays on disk, the memory used and
 * the failure texts.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/case_names.hpp"
#include "update/linux/file_writing.hpp"
#include "update/scratch_folder.hpp"
#include "update/zip_archive_builder.hpp"
#include "update/zip_package.hpp"

using namespace tessmoor::update;
using tessmoor::testing::ArchiveEntry;
using tessmoor::testing::claimingUncompressedSize;
using tessmoor::testing::EntryKind;
using tessmoor::testing::namesIn;
using tessmoor::testing::ScratchFolder;
using tessmoor::testing::Storage;
using tessmoor::testing::zipArchive;

namespace {

// The chosen file unpacked: its name and content, or why there is none.
struct Unpacked {
    std::string name;
    std::string content;
    std::string failure;
};

Unpacked unpacked(std::span<const std::uint8_t> archive, const EntryChoice& choice,
                  std::uint64_t limit = defaultUnpackLimit) {
    // The archive is passed as a view, so its bytes must outlive the chosen value, which is
    // unpacked from below.
    const auto chosen = chooseFile(archive, choice, limit);
    if (!chosen.value) return {"", "", chosen.failure};
    std::string content;
    // An empty result tells the unpacker to go on. The pieces are appended because a file may come
    // in more than one.
    const MaybeFailure failure = chosen.value->content([&content](std::span<const std::uint8_t> piece) {
        content.append(reinterpret_cast<const char*>(piece.data()), piece.size());
        return MaybeFailure{};
    });
    // After a failure the content holds the pieces that came before it, so look at the failure
    // first.
    return {chosen.value->name, content, failure.value_or("")};
}

// An archive's entries and the one that should be taken ("" for none).
struct ChoiceCase {
    std::vector<ArchiveEntry> entries;
    std::string taken;
};

// Names the case in a failure, in place of its bytes: the entry it takes.
void PrintTo(const ChoiceCase& c, std::ostream* out) { *out << c.taken; }

// `absent` is the failure when the archive holds no such file.
void expectTaken(const ChoiceCase& choiceCase, const EntryChoice& choice, const std::string& absent) {
    const Unpacked result = unpacked(zipArchive(choiceCase.entries), choice);
    // Nothing to take: the name must stay empty and the failure must be the choice's own text.
    if (choiceCase.taken.empty()) {
        EXPECT_EQ(result.name, "");
        EXPECT_EQ(result.failure, absent);
        return;
    }
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.name, choiceCase.taken);
    // The content repeats the entry's name, so content read from the wrong entry would show even
    // when the name is right.
    EXPECT_EQ(result.content, "content of " + choiceCase.taken);
}

ArchiveEntry file(std::string name, Storage storage = Storage::Deflated) {
    // Built before the name is moved from in the next statement.
    std::string content = "content of " + name;
    return {std::move(name), std::move(content), EntryKind::File, storage};
}

ArchiveEntry folder(std::string name) { return {std::move(name), "", EntryKind::Folder}; }

// The target is an arbitrary path; the tests rely on the entry's kind, and a link must not be
// taken however well its name fits.
ArchiveEntry link(std::string name) { return {std::move(name), "/bin/sh", EntryKind::Link}; }

class WindowsInstallerChoice : public testing::TestWithParam<ChoiceCase> {};

TEST_P(WindowsInstallerChoice, TakesTheFirstFileNamedLikeAnInstaller) {
    expectTaken(GetParam(), windowsInstallerChoice(), "invalid updater binary format");
}

// The ending decides, in upper or lower case, and it must be the real end: "notes.exe.txt",
// "setup.msix" and a bare "exe" are passed over. Among fitting files the first in the archive
// wins, so "first.msi" goes before "second.exe". Folders and links are skipped. Names come back
// exactly as stored, even those with "../" or a leading "/", so a caller must not use them as a
// path to write to.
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

// The part after the last "/" or "\" must be exactly the program's name, with upper and lower case
// told apart. So "x/tessmoor" is taken, while "Tessmoor", "tessmoor.sig" and "tessmoor-helper" are
// not.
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
    // A choice is a failure text and a test of the name. This one accepts any name, so what is
    // still passed over is refused for its kind.
    const EntryChoice anything{"no file", [](std::string_view) { return true; }};
    // "tools\" is stored as a file, but a name that ends in a backslash counts as a folder.
    expectTaken({{folder("docs/"), file("tools\\"), link("tessmoor"), file("readme")}, "readme"}, anything, "no file");
    expectTaken({{folder("docs/"), link("tessmoor")}, ""}, anything, "no file");
}

TEST(ZipPackage, NamesTheProgramItLooksForWhenItIsMissing) {
    EXPECT_EQ(unpacked(zipArchive({file("README")}), programChoice("tessmoor")).failure,
              "the update archive holds no program named \"tessmoor\"");
}

TEST(ZipPackage, ReadsAnArchiveBehindTheSpanningMarker) {
    const auto archive = tessmoor::testing::withSpanningMarker(zipArchive({file("readme.txt"), file("setup.exe")}));
    // The wanted file is the second entry, so its offset in the archive has to be right and not
    // just the start of the data.
    EXPECT_EQ(unpacked(archive, windowsInstallerChoice()).content, "content of setup.exe");
}

constexpr std::uint64_t mebibyte = 1024 * 1024;

// What comes of an archive under a limit on the unpacked size: the file, or
// the failure's text ("" when the file is taken).
struct LimitCase {
    const char* label;
    std::vector<std::uint8_t> archive;
    std::uint64_t limit;
    // Also used by the tests of unreadable archives, where the limit plays no part.
    std::string failure;
};

std::string tooLarge(std::string_view name, std::uint64_t limit) {
    return "the file \"" + std::string(name) + "\" in the update archive unpacks to more than " +
           std::to_string(limit) + " bytes";
}

TEST(ZipPackage, CountsTheUnpackedBytesAgainstTheLimitWhateverTheHeadersSay) {
    // Four mebibytes of zeros shrink to a small archive, so the size of the archive says nothing
    // about the size of the file.
    const auto bomb = zipArchive({{"big.exe", std::string(4 * mebibyte, '\0')}});
    // The variable hides the function of the same name from here on, even in its own initializer,
    // hence the "::".
    const std::string tooLarge = ::tooLarge("big.exe", mebibyte);
    const std::vector<std::uint8_t> small = zipArchive({file("small.exe")});
    // 1000 bytes, to be tried with limits of 1000 and 999. Stored and deflated content are both
    // tried, so the limit must hold for either.
    const auto exactly = [](Storage storage) {
        return zipArchive({{"fits.exe", std::string(1000, 'a'), EntryKind::File, storage}});
    };
    // A false size helps in neither direction. The bomb that claims 100 bytes still fails once its
    // real bytes pass the limit, and the 20-byte file that claims 0xfffffff0 is refused for its
    // claim. The limit itself is allowed: 1000 bytes pass at 1000 and fail at 999.
    const std::vector<LimitCase> cases{
        {"highly compressed", bomb, mebibyte, tooLarge},
        {"claims to be small", claimingUncompressedSize(bomb, 100), mebibyte, tooLarge},
        {"claims to be huge", claimingUncompressedSize(small, 0xfffffff0), mebibyte, ::tooLarge("small.exe", mebibyte)},
        {"deflated, exactly the limit", exactly(Storage::Deflated), 1000, ""},
        {"stored, exactly the limit", exactly(Storage::Stored), 1000, ""},
        {"deflated, one byte over", exactly(Storage::Deflated), 999,
         "the file \"fits.exe\" in the update archive unpacks to more than 999 bytes"},
        {"stored, one byte over", exactly(Storage::Stored), 999,
         "the file \"fits.exe\" in the update archive unpacks to more than 999 bytes"},
    };
    for (const LimitCase& limitCase : cases) {
        SCOPED_TRACE(limitCase.label);
        EXPECT_EQ(unpacked(limitCase.archive, windowsInstallerChoice(), limitCase.limit).failure, limitCase.failure);
    }
}

// Refused as soon as the headers tell, before anything is written; or,
// when they lie, once the limit is passed, and the file goes again.
TEST(ZipPackage, AFileBeyondTheLimitLeavesNothingWhereItWasUnpacked) {
    const auto bomb = zipArchive({{"big.exe", std::string(4 * mebibyte, '\0')}});
    // The honest header gives 4 MiB against a limit of 1 MiB, so the choice itself fails and there
    // is no content to unpack.
    EXPECT_EQ(chooseFile(bomb, windowsInstallerChoice(), mebibyte).failure, tooLarge("big.exe", mebibyte));

    const auto lying = claimingUncompressedSize(bomb, 100);
    const auto chosen = chooseFile(lying, windowsInstallerChoice(), mebibyte);
    // The claimed 100 bytes are within the limit, so the choice must succeed here and leave the
    // refusal to the unpacking.
    ASSERT_TRUE(chosen.value) << chosen.failure;
    const ScratchFolder folder;
    // The failure from the unpacking has to come through the file writer unchanged.
    EXPECT_EQ(writeNewFile(folder / "setup.exe", chosen.value->content, 0600), tooLarge("big.exe", mebibyte));
    // Pieces may have been written before the limit was passed; neither the file nor a temporary
    // one beside it may stay.
    EXPECT_TRUE(namesIn(folder.path()).empty());
}

// This process's resident memory in bytes, as /proc/self/status gives it
// under `field`: "VmRSS" now, "VmHWM" at its highest since the last reset.
std::uint64_t residentBytes(std::string_view field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // A line looks like "VmRSS:    1234 kB". The one added skips the colon, the conversion
        // passes over the blanks and stops before the unit, and 1024 turns kB into bytes: 1263616
        // for this line.
        if (line.starts_with(field)) return std::stoull(line.substr(field.size() + 1)) * 1024;
    }
    return 0;
}

// On Linux, writing 5 to this file sets the peak, VmHWM, back to the current resident size.
void resetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

TEST(ZipPackage, UnpacksAFileWithoutHoldingIt) {
    constexpr std::uint64_t limit = 64 * mebibyte;
    // The file is larger than the limit, 96 against 64 MiB, but claims 100 bytes. So the choice
    // lets it through and the unpacking runs until it reaches the limit.
    const auto archive = claimingUncompressedSize(zipArchive({{"big.exe", std::string(96 * mebibyte, '\0')}}), 100);
    const auto chosen = chooseFile(archive, windowsInstallerChoice(), limit);
    ASSERT_TRUE(chosen.value) << chosen.failure;
    std::uint64_t given = 0;
    // Counts the pieces and drops them, so memory that grows during the run belongs to the
    // unpacker.
    const PieceSink counting = [&given](std::span<const std::uint8_t> piece) {
        given += piece.size();
        return MaybeFailure{};
    };

    // Must come after the archive is built, since the 96 MiB string used for that would otherwise
    // count in the peak.
    resetPeakResident();
    const std::uint64_t before = residentBytes("VmRSS");
    EXPECT_EQ(chosen.value->content(counting), tooLarge("big.exe", limit));
    const std::uint64_t peak = residentBytes("VmHWM");

    // At least half the limit must have been handed out, or the memory check below would prove
    // little.
    EXPECT_GT(given, limit / 2);
    EXPECT_LE(given, limit);
    // More than 32 MiB went through by now, so an unpacker that kept them all would exceed the 16
    // MiB allowed here. The margin leaves room for its buffers.
    EXPECT_LT(peak - before, 16 * mebibyte) << "the unpacked bytes were held";
}

std::vector<std::uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(ZipPackage, TellsWhyAnArchiveCannotBeRead) {
    // Stored without compression, so the changed byte below damages the content itself and is
    // found by the checksum.
    const auto archive = zipArchive({{"setup.exe", std::string(1000, 'a'), EntryKind::File, Storage::Stored}});
    auto cut = archive;
    // Removes the directory at the archive's end. The failure is then the same as for bytes that
    // were never an archive.
    cut.resize(cut.size() / 2);
    auto damaged = archive;
    damaged.at(500) ^= 0xff;  // in the content, after the 30-byte header and the name
    const std::string notZip = "the update package is not a readable ZIP archive: ";
    // An archive without entries is readable, so it fails with the choice's text and not with the
    // one for unreadable archives.
    const std::vector<LimitCase> cases{
        {"a setup program", bytesOf("MZ\x90 a setup program"), mebibyte, notZip + "Not a zip archive"},
        {"cut in half", cut, mebibyte, notZip + "Not a zip archive"},
        {"damaged content", damaged, mebibyte,
         "the file \"setup.exe\" in the update archive cannot be read: CRC error"},
        {"no entries", zipArchive({}), mebibyte, "invalid updater binary format"},
    };
    for (const LimitCase& limitCase : cases) {
        SCOPED_TRACE(limitCase.label);
        EXPECT_EQ(unpacked(limitCase.archive, windowsInstallerChoice(), limitCase.limit).failure, limitCase.failure);
    }
}

}  // namespace
