/*
 * Renders the season panel from a Scene and searches the markup for the controls and texts each
 * state should produce. A test changes the Scene's fields first and then calls view(), which hands
 * the current state to the renderer. The Scene's points, claimable list and track are set
 * independently of one another, so a test can vary one without the rest.
 */
#include <gtest/gtest.h>

#include "panel_scene.hpp"

using namespace panel_scene;

// A claim argument is the tier's index from zero, then f for the free or p for the premium reward,
// so "1:f" is the free reward of tier 2. The claimed "0:f" shows a tick instead of a button, and
// "2:f" is not reached yet.
TEST(SeasonPanel, OffersEveryReachedRewardThatIsNotClaimed) {
    Scene scene;
    scene.points = 25;  // tiers 1 and 2 reached, 3 not
    scene.progress().free = {0};
    const std::string html = seasonPanelHtml(scene.view());
    EXPECT_FALSE(control(html, "claim", "0:f"));
    EXPECT_EQ(occurrences(html, "pm-tick"), 1u);
    EXPECT_EQ(occurrences(html, "pm-cell pm-claimed"), 1u);
    EXPECT_EQ(control(html, "claim", "1:f")->content, "Claim");
    EXPECT_EQ(control(html, "claim", "1:p")->content, "Claim");
    EXPECT_FALSE(control(html, "claim", "2:f"));
    EXPECT_EQ(occurrences(html, "class=\"pm-tier pm-reached\""), 2u);
    // Tier 1 has no premium reward.
    EXPECT_NE(html.find("<span class=\"pm-pts\">10 pts</span><div class=\"pm-cell pm-claimed\">"), std::string::npos);
    // The whole track is counted. One empty cell is in tier 1 and none in tier 2, so the other
    // four belong to tiers not reached yet.
    EXPECT_EQ(occurrences(html, "pm-cell pm-empty"), 5u);
}

TEST(SeasonPanel, OffersClaimingAllOnlyForTwoOrMore) {
    for (const std::size_t claimable : {0u, 1u, 2u, 3u}) {
        Scene scene;
        // Only the number of entries matters here; the points stay at 0, so the button follows
        // this list and not the reached tiers.
        scene.claimable.assign(claimable, ClaimRef{});
        const auto claimAll = control(seasonPanelHtml(scene.view()), "claim-all");
        EXPECT_EQ(claimAll.has_value(), claimable >= 2) << claimable;
    }
}

// The fill is the share of the last tier's 330 points: 165 gives 0.5, and 4321 is held at 1. The
// cases also cover the singular day and the thousands separator.
TEST(SeasonPanel, ShowsPointsDaysAndProgress) {
    const struct {
        long long points;
        int daysLeft;
        const char* line;
        const char* fill;
    } cases[] = {
        {0, 12, "12 days left · 0 season points", "0"},
        {165, 1, "1 day left · 165 season points", "0.5"},
        {4321, 3, "3 days left · 4,321 season points", "1"},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.points = c.points;
        // The track built with the Scene still fits, since running() gives the season the same 91
        // days whatever daysLeft is.
        scene.season = running("autumn", c.daysLeft);
        const std::string html = seasonPanelHtml(scene.view());
        EXPECT_NE(html.find(c.line), std::string::npos) << c.points;
        EXPECT_NE(html.find("data-pm-fill=\"" + std::string(c.fill) + "\""), std::string::npos) << c.points;
    }
}

TEST(SeasonPanel, NamesTheNextEvent) {
    Scene scene;
    // Noon of the day before the event: only half a day remains, but calendar days are counted,
    // which gives 1.
    scene.next = nextEvent(BUILTIN_SEASONS, *parseDay("2027-10-19") + DAY_MS / 2);
    EXPECT_NE(seasonPanelHtml(scene.view()).find("Next event: <b>Halloween</b> in 1 days."), std::string::npos);
    scene.next.reset();
    EXPECT_EQ(occurrences(seasonPanelHtml(scene.view()), "Next event"), 0u);
}

TEST(SeasonPanel, IsANormalPanelWhenNoSeasonRuns) {
    Scene scene;
    scene.endSeason();
    const std::string html = seasonPanelHtml(scene.view());
    // rfind with position 0 can match only at the very start, so this tests that the markup begins
    // with the text.
    EXPECT_EQ(html.rfind("<div class=\"pm-panel\" role=\"dialog\" aria-modal=\"true\" "
                         "aria-labelledby=\"pm-title\"><div class=\"pm-head\">"
                         "<h2 id=\"pm-title\">Seasons</h2>",
                         0),
              0u);
    EXPECT_NE(html.find("No season is running right now."), std::string::npos);
    EXPECT_EQ(occurrences(html, "pm-tier"), 0u);
}

// Name, tagline and game title each carry markup characters. The loop checks the season's two
// texts in both the panel and the menu bar; the title is checked only in the panel's line on
// earning points.
TEST(SeasonPanel, EscapesTheSeasonsTexts) {
    Scene scene;
    scene.season->season.name = "<b>&";
    scene.season->season.tagline = "Fish & <i>chips</i>";
    scene.host.title = "a<b>";
    for (const std::string& html : {seasonPanelHtml(scene.view()), menuBarHtml(scene.view())}) {
        EXPECT_EQ(occurrences(html, "<b>&<"), 0u);
        EXPECT_EQ(occurrences(html, "<i>chips"), 0u);
        EXPECT_NE(html.find("&lt;b&gt;&amp;"), std::string::npos);
        EXPECT_NE(html.find("Fish &amp; &lt;i&gt;chips&lt;/i&gt;"), std::string::npos);
    }
    EXPECT_NE(seasonPanelHtml(scene.view()).find("<h2 id=\"pm-title\">&lt;b&gt;&amp; season</h2>"), std::string::npos);
    EXPECT_NE(seasonPanelHtml(scene.view()).find("Play a&lt;b&gt; to earn points"), std::string::npos);
}
