/*
 * Tests the steps by which a program on Linux replaces its own file: finding its path, deciding
 * whether it may update itself, and putting the new program in place. The tests work on real files
 * in scratch folders and compare contents, permissions and the names left over. Where the outcome
 * depends on the user's rights, an injected check gives the answer instead.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "update/linux/linux_install.hpp"
#include "update/scratch_folder.hpp"

using namespace tessmoor::update;
using tessmoor::testing::contentOf;
using tessmoor::testing::namesIn;
using tessmoor::testing::ScratchFolder;

namespace {

const std::vector<std::uint8_t> newProgram{0x7f, 'E', 'L', 'F', 'n', 'e', 'w'};

void writeText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Reads from offset 0 without moving the file's position. At most 64 bytes come back, enough for
// the short texts here, and a failed read gives "".
std::string readAll(int file) {
    std::string text(64, '\0');
    const ssize_t got = pread(file, text.data(), text.size(), 0);
    text.resize(got < 0 ? 0 : static_cast<std::size_t>(got));
    return text;
}

TEST(RunningExecutable, IsThisTestProgramsOwnFile) {
    const auto path = runningExecutablePath();
    ASSERT_TRUE(path);
    EXPECT_TRUE(path->starts_with('/')) << *path;
    // Tied to the test program's file name in the build, so renaming that target means changing
    // this line.
    EXPECT_TRUE(path->ends_with("/update_package_tests")) << *path;
}

TEST(ManagedElsewhere, AsksAboutTheExecutablesFolder) {
    const struct {
        std::string executable;
        std::string folder;
    } cases[] = {
        {"/opt/tessmoor/bin/tessmoor", "/opt/tessmoor/bin"},
        {"/tessmoor", "/"},
        {"tessmoor", "."},
    };
    for (const auto& [executable, folder] : cases) {
        std::vector<std::string> asked;
        // Makes a check that gives a fixed answer and notes the folder it was asked about.
        const auto writable = [&](bool answer) {
            return [&asked, answer](const std::string& askedFolder) {
                asked.push_back(askedFolder);
                return answer;
            };
        };
        EXPECT_TRUE(updatesManagedElsewhere(executable, writable(false))) << executable;
        EXPECT_FALSE(updatesManagedElsewhere(executable, writable(true))) << executable;
        // One entry from each of the two calls above: each asks once, and about the folder, not
        // the executable. "/tessmoor" gives "/" and a bare "tessmoor" gives ".".
        EXPECT_EQ(asked, (std::vector{folder, folder}));
    }
}

TEST(ManagedElsewhere, NotWhenTheUserMayWriteTheFolder) {
    const ScratchFolder folder;
    EXPECT_FALSE(updatesManagedElsewhere(folder / "tessmoor"));
}

TEST(ManagedElsewhere, WhenTheUserMayNotWriteTheFolder) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "running as root, who may write in any folder; the decision itself is tested with an "
                        "injected check (AsksAboutTheExecutablesFolder)";
    }
    const ScratchFolder folder;
    chmod(folder.path().c_str(), 0555);
    EXPECT_TRUE(updatesManagedElsewhere(folder / "tessmoor"));
}

TEST(ReplaceExecutable, PutsTheNewProgramInPlaceAndTheRunningOneKeepsItsFile) {
    const ScratchFolder folder;
    const std::string executable = folder / "tessmoor";
    writeText(executable, "old program");
    // The open descriptor plays the part of the running program: it holds on to the old file
    // itself, whatever the path leads to later.
    const int running = open(executable.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(running, 0);

    ASSERT_EQ(replaceExecutable(executable, bytesContent(newProgram)), std::nullopt);

    EXPECT_EQ(contentOf(executable), std::string(newProgram.begin(), newProgram.end()));
    struct stat status {};
    ASSERT_EQ(stat(executable.c_str(), &status), 0);
    // The mask takes in the set-user, set-group and sticky bits too, so none of them may be set.
    EXPECT_EQ(status.st_mode & 07777, 0755u);
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"tessmoor"});
    // Holds only if the new program arrived as a new file; writing into the old one would change
    // what this descriptor reads.
    EXPECT_EQ(readAll(running), "old program");
    close(running);
}

TEST(ReplaceExecutable, LeavesNothingBehindWhenItFails) {
    const ScratchFolder folder;
    const std::string executable = folder / "tessmoor";
    mkdir(executable.c_str(), 0755);  // a folder in the program's place cannot be renamed over
    const auto failure = replaceExecutable(executable, bytesContent(newProgram));
    EXPECT_EQ(failure, "could not put the new program in place of " + executable + ": Is a directory");
    // The one name left is the folder made above, so the new file written beside it is gone again.
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"tessmoor"});
}

TEST(ReplaceExecutable, TellsWhyItCannotWriteBesideTheProgram) {
    const ScratchFolder folder;
    const std::string missing = folder / "missing";
    EXPECT_EQ(replaceExecutable(missing + "/tessmoor", bytesContent(newProgram)),
              "could not make a new file in " + missing + ": No such file or directory");
}

}  // namespace
