// The page's update routine over a fake updater: what the player sees and
// which outcome word is kept, for each way a check and an install can end.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake/fake_updater_client.hpp"
#include "platform_detection.hpp"
#include "update_routine.hpp"

namespace tessmoor::app {
namespace {

// What the routine showed and said, through the meta layer's hooks.
struct Seen {
    std::vector<std::string> notices;
    int noticesCleared = 0;
    std::vector<std::string> toasts;
    std::vector<std::string> outcomes;

    meta::UpdateCheck check() {
        return {"tessmoor",
                "tessmoor",
                "0.2.4",
                [this](std::string_view text) { notices.emplace_back(text); },
                [this] { ++noticesCleared; },
                [this](std::string_view text) { toasts.emplace_back(text); },
                [this](std::string outcome) { outcomes.push_back(std::move(outcome)); }};
    }
};

TEST(UpdateRoutine, OnTheWebNothingIsAskedAndTheWordIsWeb) {
    platform::fake::FakeUpdaterClient updater;
    Seen seen;
    runUpdate("web", updater, seen.check());
    EXPECT_EQ(updater.checks, 0);
    EXPECT_EQ(seen.outcomes, std::vector<std::string>{"web"});
}

TEST(UpdateRoutine, ACheckThatFailsOrFindsNothingNewShowsNothing) {
    const struct {
        platform::UpdateCheckAnswer answer;
        std::string outcome;
    } cases[] = {
        {{std::nullopt, std::nullopt}, "current"},
        {{"Could not fetch a valid release JSON from the remote", std::nullopt},
         "error: Could not fetch a valid release JSON from the remote"},
    };
    for (const auto& c : cases) {
        platform::fake::FakeUpdaterClient updater;
        Seen seen;
        runUpdate(DESKTOP_PLATFORM, updater, seen.check());
        ASSERT_TRUE(updater.pendingCheck);
        updater.pendingCheck(c.answer);
        EXPECT_EQ(seen.outcomes, std::vector<std::string>{c.outcome});
        EXPECT_TRUE(seen.notices.empty());
        EXPECT_TRUE(seen.toasts.empty());
        EXPECT_EQ(updater.installs, 0);
    }
}

// The routine on the desktop, up to the install of an offered 0.2.5.
void offerVersion(platform::fake::FakeUpdaterClient& updater, Seen& seen) {
    runUpdate(DESKTOP_PLATFORM, updater, seen.check());
    updater.pendingCheck({std::nullopt, "0.2.5"});
}

TEST(UpdateRoutine, ANewerVersionIsInstalledUnderTheNotice) {
    platform::fake::FakeUpdaterClient updater;
    Seen seen;
    offerVersion(updater, seen);
    EXPECT_EQ(seen.notices, std::vector<std::string>{"Updating tessmoor to version 0.2.5\u2026"});
    ASSERT_EQ(updater.installs, 1);
    EXPECT_TRUE(seen.outcomes.empty()) << "the word waits for the install";
    updater.pendingInstall(std::nullopt);
    EXPECT_EQ(seen.outcomes, std::vector<std::string>{"installing"});
    EXPECT_EQ(seen.noticesCleared, 0);
}

// The notice must not keep the game covered when the install fails.
TEST(UpdateRoutine, AFailedInstallTakesTheNoticeDownAndSaysSoOnce) {
    platform::fake::FakeUpdaterClient updater;
    Seen seen;
    offerVersion(updater, seen);
    updater.pendingInstall("The signature verification failed");
    EXPECT_EQ(seen.noticesCleared, 1);
    EXPECT_EQ(seen.toasts, std::vector<std::string>{std::string(UPDATE_FAILED_TOAST)});
    EXPECT_EQ(seen.outcomes, std::vector<std::string>{"error: The signature verification failed"});
}

}  // namespace
}  // namespace tessmoor::app
