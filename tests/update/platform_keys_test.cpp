/*
 * Checks the platform keys an update is looked up by, including their order, and that the build's
 * architecture agrees with the machine that runs the test.
 */
#include <gtest/gtest.h>
#include <sys/utsname.h>

#include <string>
#include <vector>

#include "update/platform_keys.hpp"

using tessmoor::update::buildArchitecture;
using tessmoor::update::linuxPlatformKeys;
using tessmoor::update::platformKeys;
using tessmoor::update::windowsPlatformKeys;

namespace {

using Keys = std::vector<std::string>;

// The order is part of the result: the key with the installer kind stands before the general one,
// so a swapped pair fails.
TEST(PlatformKeys, LooksForTheInstallerKindFirst) {
    EXPECT_EQ(windowsPlatformKeys(), (Keys{"windows-x86_64-nsis", "windows-x86_64"}));
    EXPECT_EQ(platformKeys("windows", "aarch64", "msi"), (Keys{"windows-aarch64-msi", "windows-aarch64"}));
}

TEST(PlatformKeys, NamesLinuxByItsArchitectureAlone) {
    EXPECT_EQ(linuxPlatformKeys("x86_64"), (Keys{"linux-x86_64"}));
    EXPECT_EQ(linuxPlatformKeys("aarch64"), (Keys{"linux-aarch64"}));
}

TEST(PlatformKeys, KnowsTheMachineItWasBuiltFor) {
    utsname system{};
    ASSERT_EQ(uname(&system), 0);
    const std::string machine = system.machine;
    // A machine with another name, such as i686, skips the comparison instead of failing it.
    if (machine != "x86_64" && machine != "aarch64") GTEST_SKIP() << "named otherwise by uname: " << machine;
    EXPECT_EQ(buildArchitecture(), machine);
}

}  // namespace
