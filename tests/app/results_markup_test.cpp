/*
 * Renders the results and pause screens and compares their HTML with literal text. Two helpers
 * make a finished level and a finished daily puzzle, and the tests vary the stars, level or news
 * and watch how the heading, the details and the onward button change. The starts_with and
 * ends_with checks also fix what comes first and last on the screen.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "markup_fixture.hpp"
#include "screen_markup.hpp"

using namespace tessmoor::app;
using tessmoor::app::markup_test::buttonFor;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// The level index counts from 0. The 83.7 is the time played and 186 the target for three stars,
// both in seconds.
Results levelResults(int level, int stars) { return {stars, 83.7, level, false, false, 186, ""}; }
// A daily board has level -1 and no target time. Its 3 stars are there on purpose: the screen must
// ignore them.
Results dailyResults() { return {3, 412.2, -1, true, false, 0, ""}; }

TEST(ResultsScreen, HeadingFollowsTheStarsOrTheDailyBoard) {
    struct Case {
        Results results;
        std::string heading;
    };
    // The daily row would read "Perfect!" if stars were looked at first, so it proves that the
    // daily check takes precedence.
    for (const Case& c : {Case{levelResults(4, 1), "Board cleared"},
                          {levelResults(4, 2), "Great job!"},
                          {levelResults(4, 3), "Perfect!"},
                          {dailyResults(), "Daily puzzle cleared!"}})
        EXPECT_TRUE(resultsScreen(c.results, SaveData{})
                        .starts_with("<div class=\"screen modal-screen results win\"><h2>" + c.heading + "</h2>"))
            << c.heading;
}

TEST(ResultsScreen, LevelShowsItsBoardStarsAndTargetTime) {
    const std::string screen = resultsScreen(levelResults(4, 2), SaveData{});
    // Index 4 is shown as Level 5. Times are cut to whole seconds: 83.7 is 1 minute and 23.7
    // seconds, shown as 1:23, and 186 is shown as 3:06.
    EXPECT_THAT(screen, HasSubstr("</h2><p class=\"sub\">Level 5 · Butterfly · 86 tiles</p>"
                                  "<div class=\"stars big\"><i class=\"st on\"></i><i class=\"st on\"></i>"
                                  "<i class=\"st\"></i></div>"
                                  "<div class=\"res-grid\"><div><small>Time</small><b>1:23</b></div>"
                                  "<div><small>3-star time</small><b>3:06</b></div></div>"));
}

TEST(ResultsScreen, DailyShowsTheStreakWithoutStars) {
    SaveData save;
    // The streak is read from the save; the results hold just this one game.
    save.daily.streak = 1;
    const std::string screen = resultsScreen(dailyResults(), save);
    EXPECT_THAT(screen, HasSubstr("</h2><p class=\"sub\">Come back tomorrow for a new board</p>"
                                  "<div class=\"res-grid\"><div><small>Time</small><b>6:52</b></div>"
                                  "<div><small>Streak</small><b>1 days</b></div></div>"));
    EXPECT_THAT(screen, Not(HasSubstr("stars big")));
}

TEST(ResultsScreen, NewsLinesAppearOnlyWhenThereIsNews) {
    Results news = levelResults(4, 3);
    // The best time and the new theme are separate pieces of news, each with its own paragraph;
    // the empty theme name from levelResults means none. Both are set here to fix their order
    // between the grid and the first button.
    news.best = true;
    news.newTheme = "Jade";
    EXPECT_THAT(resultsScreen(news, SaveData{}),
                HasSubstr("</div></div><p class=\"sub new-best\">New best time!</p>"
                          "<p class=\"sub new-best\">New theme open: Jade</p><button"));
    EXPECT_THAT(resultsScreen(levelResults(4, 3), SaveData{}), Not(HasSubstr("new-best")));
}

TEST(ResultsScreen, OffersTheNextLevelUntilTheLastLevelOrTheDaily) {
    struct Case {
        Results results;
        std::string onward;
    };
    // Index 58 still has level 59 after it, and 59 is the last. The daily board's -1 must not be
    // taken for a level with 0 as its successor.
    for (const Case& c : {Case{levelResults(0, 1), "next"},
                          {levelResults(58, 3), "next"},
                          {levelResults(59, 3), "menu"},
                          {dailyResults(), "menu"}}) {
        const std::string screen = resultsScreen(c.results, SaveData{});
        EXPECT_THAT(buttonFor(screen, c.onward), HasSubstr("class=\"btn big primary\"")) << c.results.level;
        // The other button must be missing altogether, so the screen has one way onward.
        EXPECT_EQ(buttonFor(screen, c.onward == "next" ? "menu" : "next"), "") << c.results.level;
    }
    EXPECT_THAT(resultsScreen(levelResults(59, 3), SaveData{}), HasSubstr(">Menu</button>"));
    EXPECT_THAT(resultsScreen(levelResults(3, 3), SaveData{}), HasSubstr(">Next level</button>"));
}

TEST(ResultsScreen, EndsWithTheRowOfPlayAgainAndLevels) {
    // The row doesn't depend on the kind of game, so both kinds must end with the same text.
    for (const Results& results : {levelResults(10, 2), dailyResults()})
        EXPECT_TRUE(resultsScreen(results, SaveData{})
                        .ends_with("</button><div class=\"row\">"
                                   "<button class=\"btn\" type=\"button\" data-act=\"restart\">Play again</button>"
                                   "<button class=\"btn\" type=\"button\" data-act=\"levels\">Levels</button>"
                                   "</div></div>"));
}

TEST(PauseScreen, OffersToKeepPlayingRestartOrLeave) {
    // The full text is compared, which keeps "Keep playing" first and the one primary button,
    // ahead of the two that leave the current game.
    EXPECT_EQ(pauseScreen(),
              "<div class=\"screen modal-screen\"><h1>Paused</h1>"
              "<button class=\"btn big primary\" type=\"button\" data-act=\"close\">Keep playing</button>"
              "<button class=\"btn\" type=\"button\" data-act=\"restart\">Restart board</button>"
              "<button class=\"btn ghost\" type=\"button\" data-act=\"menu\">Main menu</button></div>");
}

}  // namespace
