/*
 * Checks the HTML text of the menu bar and the daily gift panel, and the grouping of digits in
 * numbers. The markup tests set the state of a Scene, turn its view into HTML, and look for exact
 * pieces of text or for controls by their action word. Because the text is compared as it stands,
 * a change of wording, class names or attribute order in the builders has to be matched here.
 */
#include <gtest/gtest.h>

#include <regex>

#include "meta/number_format.hpp"
#include "panel_scene.hpp"

using namespace panel_scene;

TEST(MenuBar, ShowsClaimableRewardsAndAWaitingGift) {
    Scene scene;
    scene.claimable = {{0, false}, {1, true}};
    scene.giftReady = true;
    const std::string ready = menuBarHtml(scene.view());
    ASSERT_TRUE(control(ready, "season"));
    EXPECT_NE(control(ready, "season")
                  ->content.find("<span class=\"pm-badge\"><span aria-hidden=\"true\">2</span>"
                                 "<span class=\"sr-only\">2 rewards ready</span></span>"),
              std::string::npos);
    // The whole class list is compared, so the quiet button further down must have lost pm-ready
    // and gained nothing else.
    EXPECT_EQ(control(ready, "daily")->classes, "pm-bar-btn pm-ready");
    EXPECT_NE(control(ready, "daily")->content.find("pm-dot"), std::string::npos);

    scene.claimable.clear();
    scene.giftReady = false;
    const std::string quiet = menuBarHtml(scene.view());
    EXPECT_EQ(occurrences(quiet, "pm-badge"), 0u);
    EXPECT_EQ(control(quiet, "daily")->classes, "pm-bar-btn");
    EXPECT_EQ(occurrences(quiet, "pm-dot"), 0u);
}

TEST(MenuBar, CountsTheSeasonsDaysLeft) {
    const struct {
        int daysLeft;
        const char* line;
    } cases[] = {
        {1, "<small>Golden leaves are falling · 1 day left</small>"},
        {2, "<small>Golden leaves are falling · 2 days left</small>"},
        {40, "<small>Golden leaves are falling · 40 days left</small>"},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.season = running("autumn", c.daysLeft);
        EXPECT_NE(menuBarHtml(scene.view()).find(c.line), std::string::npos) << c.daysLeft;
    }
}

TEST(MenuBar, LeavesOutTheSeasonButtonWhenNoneRuns) {
    Scene scene;
    scene.endSeason();
    scene.state.gems = 12345;
    const std::string html = menuBarHtml(scene.view());
    EXPECT_FALSE(control(html, "season"));
    EXPECT_TRUE(control(html, "shop"));
    EXPECT_NE(html.find("title=\"Gems\"><i class=\"pm-gem\" aria-hidden=\"true\"></i><b aria-hidden=\"true\">12,345</b>"
                        "<span class=\"sr-only\">12,345 gems</span></span>"),
              std::string::npos);
}

// Screen readers hear a count with its noun, never a bare number.
TEST(MenuBar, NamesItsCountsForScreenReaders) {
    const struct {
        long long gems;
        std::size_t claimable;
        const char* gemsSpoken;
        const char* badgeSpoken;  // "" for no badge
    } cases[] = {
        {0, 0, "0 gems", ""},
        {1, 1, "1 gem", "1 reward ready"},
        {10, 3, "10 gems", "3 rewards ready"},
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.state.gems = c.gems;
        // The same claim repeated will do, because the badge shows how many there are and not
        // which.
        scene.claimable.assign(c.claimable, ClaimRef{0, false});
        const std::string html = menuBarHtml(scene.view());
        EXPECT_NE(html.find(std::string("<span class=\"sr-only\">") + c.gemsSpoken + "</span>"), std::string::npos)
            << c.gemsSpoken;
        // The word must come once with a badge, in its spoken text, and not at all without one, so
        // no other part of the bar may contain it.
        EXPECT_EQ(occurrences(html, "reward"), *c.badgeSpoken ? 1u : 0u) << c.badgeSpoken;
        if (*c.badgeSpoken) {
            EXPECT_NE(html.find(std::string("<span class=\"sr-only\">") + c.badgeSpoken + "</span>"),
                      std::string::npos);
        }
    }
}

TEST(NumberFormat, GroupsDigitsInThrees) {
    // The minus sign must not count as a digit, or -999 would gain a comma. The last row is the
    // smallest long long, whose positive counterpart does not fit the type; it is written as a
    // subtraction because the bare number would be too large a literal.
    const struct {
        long long n;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {-9223372036854775807LL - 1, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatNumber(c.n), c.text) << c.n;
}

namespace {

// One mark per day card: "d" done, "n" now, "." neither.
std::string dayMarks(const std::string& html) {
    // The optional classes match in one order: big, done, now. A card with pm-done gives "d" even
    // if pm-now follows. The closing quote means that a card with some other class is not matched
    // and would be missing from the marks.
    static const std::regex cardClass("class=\"pm-day( pm-big)?( pm-done)?( pm-now)?\"");
    std::string marks;
    for (std::sregex_iterator it(html.begin(), html.end(), cardClass), end; it != end; ++it)
        marks += (*it)[2].matched ? 'd' : (*it)[3].matched ? 'n' : '.';
    return marks;
}

}  // namespace

TEST(DailyPanel, MarksTheDaysBeforeAndAfterClaiming) {
    // The step alone does not tell how the week stands: step 0 with a gift waiting is a new week,
    // and step 0 without one is a week just completed, as the count has gone back to 0.
    const struct {
        int step;
        bool ready;
        const char* marks;
    } cases[] = {
        {0, true, "n......"},   // a new week
        {3, true, "dddn..."},   // day 4 waits
        {4, false, "dddd..."},  // day 4 claimed today
        {6, true, "ddddddn"},   // the big day waits
        {0, false, "ddddddd"},  // the big day claimed today
    };
    for (const auto& c : cases) {
        Scene scene;
        scene.state.daily.step = c.step;
        scene.giftReady = c.ready;
        const std::string html = dailyPanelHtml(scene.view());
        EXPECT_EQ(dayMarks(html), c.marks) << c.step << " " << c.ready;
        EXPECT_EQ(control(html, "take-daily").has_value(), c.ready);
        EXPECT_EQ(occurrences(html, "Claimed today. Come back tomorrow!"), c.ready ? 0u : 1u);
    }
}

TEST(DailyPanel, ShowsEachDaysGiftWithTheSeventhCardWide) {
    Scene scene;
    scene.giftReady = true;
    const std::string html = dailyPanelHtml(scene.view());
    // The text searched for stops before the closing quote, so the wide card is found whatever
    // state classes follow.
    EXPECT_EQ(occurrences(html, "class=\"pm-day pm-big"), 1u);
    EXPECT_NE(html.find("<b>Day 7</b><span class=\"pm-chip\"><i class=\"pm-gem\" aria-hidden=\"true\"></i>"
                        "<b aria-hidden=\"true\">60</b><span class=\"sr-only\">60 gems</span></span>"),
              std::string::npos);
    EXPECT_EQ(control(html, "take-daily")->content, "Claim today&#39;s gift");
    EXPECT_EQ(control(html, "shop")->content, "Spend gems in the shop");
    EXPECT_EQ(control(html, "close")->content, "×");
}
