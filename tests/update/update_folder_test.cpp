/*
 * Runs update folder creation and installer writing against the real file system, with scratch
 * folders as parents. Where a name could lead out of its folder, the tests compare whole folder
 * listings, so a stray or extra file fails them too. Results carry a value or a failure text, and
 * an ASSERT checks the value before it is dereferenced.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

#include "update/scratch_folder.hpp"
#include "update/update_folder.hpp"
#include "update/zip_archive_builder.hpp"
#include "update/zip_package.hpp"

using namespace tessmoor::update;
using tessmoor::testing::contentOf;
using tessmoor::testing::namesIn;
using tessmoor::testing::ScratchFolder;

namespace {

// The zero byte at index 3 would cut the content short if a step handled it as a C string.
const std::vector<std::uint8_t> installerBytes{'M', 'Z', 0x90, 0x00, 'i', 'n'};

// Without a slash, rfind gives npos and npos + 1 wraps to 0, so the whole text comes back.
std::string nameOf(const std::string& path) { return path.substr(path.rfind('/') + 1); }

TEST(UpdateFolder, IsANewFolderNamedAfterTheProductAndVersionOnlyForThisUser) {
    const ScratchFolder parent;
    const auto first = makeUpdateFolder({"tessmoor", "0.2.5"}, parent.path());
    // The same product and version again must give a second folder, so the part after the fixed
    // prefix has to differ.
    const auto second = makeUpdateFolder({"tessmoor", "0.2.5"}, parent.path());
    ASSERT_TRUE(first.value && second.value) << first.failure << second.failure;
    EXPECT_NE(*first.value, *second.value);
    EXPECT_TRUE(nameOf(*first.value).starts_with("tessmoor-0.2.5-updater-")) << *first.value;
    struct stat status {};
    ASSERT_EQ(stat(first.value->c_str(), &status), 0);
    // The mask 07777 keeps the set-id and sticky bits beside the permissions, so 0700 means full
    // access for the owner and nothing else set.
    EXPECT_EQ(status.st_mode & 07777, 0700u);
}

TEST(UpdateFolder, LiesInTheSystemsTemporaryFolderByDefault) {
    const ScratchFolder temporary;
    setenv("TMPDIR", temporary.path().c_str(), 1);
    const auto folder = makeUpdateFolder({"tessmoor", "0.2.5"});
    // Unset ahead of the assertion, because a failing ASSERT_TRUE leaves the test at once and
    // later tests would still see the variable.
    unsetenv("TMPDIR");
    ASSERT_TRUE(folder.value) << folder.failure;
    EXPECT_EQ(namesIn(temporary.path()), std::vector{nameOf(*folder.value)});
}

TEST(UpdateFolder, TellsWhyItCouldNotBeMade) {
    const ScratchFolder parent;
    const auto folder = makeUpdateFolder({"tessmoor", "0.2.5"}, parent / "missing");
    EXPECT_FALSE(folder.value);
    EXPECT_EQ(folder.failure, "could not make a folder in " + (parent / "missing") + ": No such file or directory");
}

// Each replaced character becomes one underscore, as in "../../etc" to ".._.._etc", and 100 digits
// are cut to 64. The NUL case passes its length 4, since the literal would otherwise end after
// "1". A lone ".." stays as it is; makeUpdateFolder sets it inside a longer name.
TEST(UpdateFolder, KeepsOutsideTextsToOneSafeNamePiece) {
    const struct {
        std::string text;
        std::string piece;
    } cases[] = {
        {"0.2.5-rc.1+build_7", "0.2.5-rc.1+build_7"},
        {"../../etc", ".._.._etc"},
        {"..", ".."},
        {"/", "_"},
        {"", "_"},
        {std::string("1\0/2", 4), "1__2"},
        {"0.2.5 x\\y:z*", "0.2.5_x_y_z_"},
        {std::string(100, '9'), std::string(64, '9')},
    };
    for (const auto& [text, piece] : cases) EXPECT_EQ(safeNamePiece(text), piece) << text;
}

TEST(UpdateFolder, VersionsThatNamePathsStayInsideTheParent) {
    for (const std::string_view version : {"../..", "..", "/", "a/../../b", "/etc/passwd"}) {
        // A new parent for each version keeps the listing below down to what this round made.
        const ScratchFolder parent;
        const auto folder = makeUpdateFolder({"tessmoor", version}, parent.path());
        ASSERT_TRUE(folder.value) << folder.failure;
        const auto installer =
            writeInstaller(*folder.value, {"tessmoor", version}, InstallerExtension::Exe, bytesContent(installerBytes));
        ASSERT_TRUE(installer.value) << installer.failure;
        EXPECT_EQ(namesIn(parent.path()), std::vector{nameOf(*folder.value)}) << version;
        EXPECT_EQ(namesIn(*folder.value), std::vector{nameOf(*installer.value)}) << version;
    }
}

TEST(Installer, IsWrittenUnderTheProgramsOwnNameWithItsExtension) {
    const ScratchFolder folder;
    const auto exe =
        writeInstaller(folder.path(), {"tessmoor", "0.2.5"}, InstallerExtension::Exe, bytesContent(installerBytes));
    const auto msi =
        writeInstaller(folder.path(), {"tessmoor", "0.2.5"}, InstallerExtension::Msi, bytesContent(installerBytes));
    ASSERT_TRUE(exe.value && msi.value) << exe.failure << msi.failure;
    EXPECT_EQ(*exe.value, folder / "tessmoor-0.2.5-installer.exe");
    EXPECT_EQ(*msi.value, folder / "tessmoor-0.2.5-installer.msi");
    EXPECT_EQ(contentOf(*exe.value), std::string(installerBytes.begin(), installerBytes.end()));
}

TEST(Installer, NeverReplacesAFileOrFollowsALink) {
    const ScratchFolder folder;
    const ScratchFolder elsewhere;
    const std::string path = folder / "tessmoor-0.2.5-installer.exe";
    // The link's target does not exist, so a plain create would follow the link and make the file
    // in the other folder. Refusing a name that is already taken, even by a link, gives "File
    // exists".
    symlink((elsewhere / "target").c_str(), path.c_str());
    const auto written =
        writeInstaller(folder.path(), {"tessmoor", "0.2.5"}, InstallerExtension::Exe, bytesContent(installerBytes));
    EXPECT_FALSE(written.value);
    EXPECT_EQ(written.failure, "could not create " + path + ": File exists");
    EXPECT_TRUE(namesIn(elsewhere.path()).empty());
}

TEST(Installer, FromAnArchiveLandsInTheFolderUnderOurNameWhateverTheEntryIsCalled) {
    const std::string nul(1, '\0');
    for (const std::string& entryName : {std::string("../../escape.exe"), std::string("/tmp/absolute.exe"),
                                         std::string("..\\..\\escape.exe"), "evil" + nul + "../../x.exe"}) {
        SCOPED_TRACE(entryName);
        // A placeholder of equal length keeps the lengths and offsets recorded in the archive
        // right after the swap to the real name.
        const std::string placeholder(entryName.size(), '#');
        const auto archive = tessmoor::testing::withBytesReplaced(
            tessmoor::testing::zipArchive({{placeholder, "installer"}}), placeholder, entryName);
        const auto chosen = chooseFile(archive, windowsInstallerChoice());
        ASSERT_TRUE(chosen.value) << chosen.failure;
        const ScratchFolder parent;
        const auto folder = makeUpdateFolder({"tessmoor", "0.2.5"}, parent.path());
        ASSERT_TRUE(folder.value) << folder.failure;
        // Only the extension is taken from the entry name; the rest of the file name comes from
        // product and version.
        const auto installer = writeInstaller(*folder.value, {"tessmoor", "0.2.5"},
                                              *installerExtensionOf(chosen.value->name), chosen.value->content);
        ASSERT_TRUE(installer.value) << installer.failure;
        EXPECT_EQ(*installer.value, *folder.value + "/tessmoor-0.2.5-installer.exe");
        EXPECT_EQ(namesIn(parent.path()), std::vector{nameOf(*folder.value)});
        EXPECT_EQ(contentOf(*installer.value), "installer");
    }
}

}  // namespace
