// Whether the desktop program may update itself: the build's switch and
// key, its own file, and that file's folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "update/self_update_refusal.hpp"

namespace tessmoor::update {
namespace {

constexpr const char* KEY = "dW50cnVzdGVkIGNvbW1lbnQ6IG1pbmlzaWduIHB1YmxpYyBrZXk=";
constexpr const char* DISTRIBUTION = "Updates of this build come from the system's package manager";
constexpr const char* NO_KEY = "This build has no key to check updates with, so it does not update itself";
constexpr const char* NO_FILE = "The program's own file cannot be found, so it cannot be updated";
constexpr const char* NOT_WRITABLE = "Updates of this installation are managed elsewhere: its folder is not writable";

// The reasons have a fixed order: the build's switch, the key, the program's own file, and last
// its folder. Rows with two reasons show which one wins: with neither a key nor a file, the
// missing key is named.
TEST(SelfUpdateRefusal, NamesTheFirstReasonAnInstallationCannotUpdateItself) {
    const struct {
        const char* name;
        Installation installation;
        bool folderWritable;
        // No value means that the program may update itself.
        MaybeFailure refusal;
        // The folder expected to be asked about, which is the file's parent; no value where an
        // earlier reason settles the matter and the folder must not be looked at.
        std::optional<std::string> folderAsked;
    } cases[] = {
        {"a player's own copy",
         {true, KEY, "/home/ann/.local/bin/tessmoor"},
         true,
         std::nullopt,
         "/home/ann/.local/bin"},
        {"a build for a distribution", {false, KEY, "/home/ann/.local/bin/tessmoor"}, true, DISTRIBUTION, std::nullopt},
        {"a build without a key", {true, "", "/home/ann/.local/bin/tessmoor"}, true, NO_KEY, std::nullopt},
        {"its own file not found", {true, KEY, std::nullopt}, true, NO_FILE, std::nullopt},
        {"a system-wide install", {true, KEY, "/usr/bin/tessmoor"}, false, NOT_WRITABLE, "/usr/bin"},
        {"a distribution's system-wide install", {false, KEY, "/usr/bin/tessmoor"}, false, DISTRIBUTION, std::nullopt},
        {"no key and no file", {true, "", std::nullopt}, false, NO_KEY, std::nullopt},
    };
    for (const auto& c : cases) {
        // Fresh for each row, so a value proves that the callback ran. The callback notes the
        // folder and gives the row's answer, so no real folder is needed.
        std::optional<std::string> asked;
        const auto writable = [&](const std::string& folder) {
            asked = folder;
            return c.folderWritable;
        };
        EXPECT_EQ(selfUpdateRefusal(c.installation, writable), c.refusal) << c.name;
        // Has to follow the call above, which fills it in.
        EXPECT_EQ(asked, c.folderAsked) << c.name;
    }
}

}  // namespace
}  // namespace tessmoor::update
