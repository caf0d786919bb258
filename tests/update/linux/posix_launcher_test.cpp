/*
 * Starts real shells through PosixLauncher and checks what they write to a file in a scratch
 * folder. start() gives back only whether the program could be started, so the tests poll the file
 * for the program's own output.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

#include "update/linux/posix_launcher.hpp"
#include "update/scratch_folder.hpp"

using namespace tessmoor::update;
using tessmoor::testing::contentOf;
using tessmoor::testing::ScratchFolder;

namespace {

// What the started program wrote, once it has: it runs on its own, and
// the launcher does not wait for it.
std::string awaitedContent(const std::string& path) {
    // The newline comes last in the output, so it marks a complete text. After 1000 rounds of 10
    // ms, about 10 s, the loop gives up and the caller's comparison fails instead of hanging.
    for (int attempt = 0; attempt < 1000 && !contentOf(path).ends_with('\n'); ++attempt) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return contentOf(path);
}

TEST(PosixLauncher, StartsTheProgramWithItsArguments) {
    const ScratchFolder folder;
    const std::string output = folder / "output";
    PosixLauncher launcher;
    // After -c and its script the shell takes the next argument as $0, so "sh" fills that place
    // and "with space" becomes $1, still one argument.
    EXPECT_EQ(launcher.start("/bin/sh", {"-c", "echo started \"$1\" > " + output, "sh", "with space"}), std::nullopt);
    EXPECT_EQ(awaitedContent(output), "started with space\n");
}

TEST(PosixLauncher, PassesOnlyStandardInputOutputAndError) {
    const ScratchFolder folder;
    const std::string output = folder / "output";
    const int inherited = 57;
    ASSERT_EQ(dup2(STDOUT_FILENO, inherited), inherited);  // without close-on-exec, as a careless library leaves one
    PosixLauncher launcher;
    // The shell looks up its own descriptors under /proc and prints those that are open, so 57
    // would show had it been passed on.
    const auto failure = launcher.start(
        "/bin/sh",
        {"-c", "{ for fd in 0 1 2 57; do test -e /proc/$$/fd/$fd && printf '%s ' $fd; done; echo; } > " + output});
    close(inherited);
    EXPECT_EQ(failure, std::nullopt);
    EXPECT_EQ(awaitedContent(output), "0 1 2 \n");
}

TEST(PosixLauncher, TellsWhyAMissingProgramDoesNotStart) {
    const ScratchFolder folder;
    PosixLauncher launcher;
    EXPECT_EQ(launcher.start(folder / "missing", {}),
              "could not start " + (folder / "missing") + ": No such file or directory");
}

}  // namespace
