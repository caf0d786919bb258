/*
 * Renders the main menu from plain values and compares the resulting HTML as text, with no page,
 * clock or game behind it. menuFor fills in the values most tests don't care about, clearedLevels
 * builds the progress, and buttonFor cuts out one button so that its exact markup can be compared.
 * Whitespace, attribute order and class order therefore count: a harmless-looking change to the
 * markup has to be repeated here.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "markup_fixture.hpp"
#include "screen_markup.hpp"

using namespace tessmoor::app;
using tessmoor::app::markup_test::buttonFor;
using tessmoor::app::markup_test::clearedLevels;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// A fixed day keeps the daily puzzle cases independent of the real date; "2025-03-13" below is the
// day before it.
const char* const TODAY = "2025-03-14";

// An empty saved text means there is no run to continue. matches is text already formatted for
// display, not a number.
std::string menuFor(const SaveData& save, std::string saved = "", std::string matches = "0") {
    // The values are matched by position, so their order must follow the struct that menuScreen
    // takes. The fourth is the meta bar, left empty here.
    return menuScreen({save, std::move(saved), TODAY, "", "https://pelmora.example/", std::move(matches)});
}

TEST(MenuScreen, WithoutASavedRunOffersTheNextLevelAsTheBigButton) {
    // Three cleared levels fill indexes 0 to 2, so the next one has the argument "3" and is shown
    // as level 4.
    const std::string menu = menuFor(clearedLevels(3));
    // buttonFor returns "" when no button carries the action, so this checks that Continue is
    // absent.
    EXPECT_EQ(buttonFor(menu, "resume-saved"), "");
    EXPECT_EQ(buttonFor(menu, "play", "3"),
              "<button class=\"btn big primary\" type=\"button\" data-act=\"play\" data-arg=\"3\">"
              "Play level 4<small>Heart</small></button>");
}

TEST(MenuScreen, WithASavedRunOffersContinueFirstAndThePlainLevelButton) {
    const std::string menu = menuFor(clearedLevels(3), "Level 2 · 40 tiles left");
    EXPECT_EQ(buttonFor(menu, "resume-saved"),
              "<button class=\"btn big primary\" type=\"button\" data-act=\"resume-saved\">"
              "Continue<small>Level 2 · 40 tiles left</small></button>");
    // With a run to continue, the level button loses the big primary style, the word "Play" and
    // the small second line.
    EXPECT_EQ(buttonFor(menu, "play", "3"),
              "<button class=\"btn\" type=\"button\" data-act=\"play\" data-arg=\"3\">Level 4</button>");
    // Compares positions in the text, so Continue must come first in reading and tab order too.
    EXPECT_LT(menu.find("resume-saved"), menu.find("data-act=\"play\""));
}

TEST(MenuScreen, WithEveryLevelStarredOffersLevelSixty) {
    // Indexes 0 to 59 are all starred and there is no level after them, so the offer stays at
    // index 59, shown as level 60.
    EXPECT_THAT(buttonFor(menuFor(clearedLevels(60)), "play", "59"), HasSubstr("Play level 60<small>Heart</small>"));
}

TEST(MenuScreen, DailyButtonTellsTodayStreakOrNews) {
    struct Case {
        std::string last;
        long long streak;
        std::string classes;
        std::string note;
    };
    // A puzzle done today shows as done whatever the streak. One done the day before shows the
    // streak, with 1 and 12 both taking "day", and an empty date gives the invitation. Naming Case
    // in the first element lets the braced list deduce its type.
    for (const Case& c : {Case{TODAY, 4, "btn daily done", "Done today ✓"},
                          {"2025-03-13", 1, "btn daily", "1 day streak"},
                          {"2025-03-13", 12, "btn daily", "12 day streak"},
                          {"", 0, "btn daily", "New every day"}}) {
        SaveData save;
        save.daily.last = c.last;
        save.daily.streak = c.streak;
        EXPECT_EQ(buttonFor(menuFor(save), "daily"), "<button class=\"" + c.classes +
                                                         "\" type=\"button\" data-act=\"daily\">"
                                                         "Daily puzzle<small>" +
                                                         c.note + "</small></button>")
            << c.note;
    }
}

TEST(MenuScreen, OffersLevelsAndTheSmallButtons) {
    const std::string menu = menuFor(SaveData{});
    // The expected text stops inside the daily button's class, because the rest of that button
    // depends on the streak and is covered above.
    EXPECT_THAT(menu, HasSubstr("<div class=\"menu-grid\"><button class=\"btn\" type=\"button\" data-act=\"levels\">"
                                "Levels</button><button class=\"btn daily"));
    EXPECT_THAT(menu, HasSubstr("<div class=\"menu-grid3\">"
                                "<button class=\"btn small ghost\" type=\"button\" data-act=\"how\">"
                                "How to play</button>"
                                "<button class=\"btn small ghost\" type=\"button\" data-act=\"themes\">Themes</button>"
                                "<button class=\"btn small ghost\" type=\"button\" data-act=\"settings\">Settings"
                                "</button></div>"));
}

TEST(MenuScreen, StatsLineCountsStarsBoardsAndTheGroupedMatches) {
    SaveData save = clearedLevels(12, 3);
    // Twelve levels at 3 stars give 36, and the single star on the thirteenth makes 37. The limit
    // is 60 levels at 3 stars, 180.
    save.stars[12] = 1;
    // Differs from the 13 starred levels on purpose of the check: the line must show boards won,
    // not levels with stars.
    save.won = 19;
    save.matches = 1234567;
    // The grouped text is passed in and must appear unchanged; the menu does not format
    // save.matches itself.
    EXPECT_THAT(menuFor(save, "", "1.234.567"),
                HasSubstr("<p class=\"stats\">Stars 37 / 180 · 19 boards cleared · 1.234.567 pairs matched</p>"));
}

TEST(MenuScreen, StarPillNamesItsCountForScreenReaders) {
    struct Case {
        int levels;
        int stars;
        std::string shown;
        std::string spoken;
    };
    // Stars are levels times stars each, so {12, 3} gives 36. Zero takes the plural and 1 the
    // singular. The bare number is hidden from screen readers, which get the full phrase instead,
    // so the count isn't read twice.
    for (const Case& c : {Case{0, 0, "0", "0 stars"}, {1, 1, "1", "1 star"}, {12, 3, "36", "36 stars"}})
        EXPECT_THAT(menuFor(clearedLevels(c.levels, c.stars)),
                    HasSubstr("<span class=\"pill gold\"><i class=\"st sm on\"></i><span aria-hidden=\"true\">" +
                              c.shown + "</span><span class=\"sr-only\">" + c.spoken + "</span></span>"))
            << c.spoken;
}

TEST(MenuScreen, ShowsTheBrandTheLogoAndThePromise) {
    const std::string menu = menuFor(SaveData{});
    // Anchored to the start of the markup, so nothing may come before the top bar. The link target
    // is the address menuFor passes in.
    EXPECT_TRUE(
        menu.starts_with("<div class=\"screen menu\"><div class=\"topbar\">"
                         "<a class=\"brand\" href=\"https://pelmora.example/\" target=\"_blank\" "
                         "rel=\"noopener noreferrer\"><img src=\"./pelmora-mark.svg\" width=\"36\" "
                         "height=\"17\" alt=\"\">a <b>pelmora</b> game · by harbrook</a>"));
    EXPECT_THAT(
        menu,
        HasSubstr("<h1 class=\"logo\">tessmoor</h1><p class=\"subtitle\">Mahjong</p>"
                  "<p class=\"tag\">Match the tiles. Clear the board.</p>"
                  "<div class=\"tile-stage\" aria-hidden=\"true\"><div class=\"mt\">●</div><div class=\"mt\">E</div>"
                  "<div class=\"mt\">7</div></div>"));
    // Anchored to the end: the first closing div ends the main column, the last one the screen.
    EXPECT_TRUE(menu.ends_with("</div><p class=\"promise\">Free to play. Fair to play. No ads, ever.</p></div>"))
        << "the promise sits below the main column";
}

TEST(MenuScreen, PutsTheMetaBarAfterTheTileStageAsItIs) {
    // The bar is inserted without escaping, so the caller must hand over finished markup. The
    // expected text also fixes its place, directly between the tile stage and the first button.
    const std::string bar = "<div class=\"pm-bar\"><button data-pm=\"gift\">Gift</button></div>";
    const std::string menu = menuScreen({SaveData{}, "", TODAY, bar, "https://pelmora.example/", "0"});
    EXPECT_THAT(menu, HasSubstr("<div class=\"mt\">7</div></div>" + bar + "<button"));
}

TEST(MenuScreen, DataCannotInjectMarkup) {
    // The saved text, the address and the matches text all carry markup characters here and must
    // come out escaped, unlike the meta bar, which stays empty in this test.
    const std::string menu = menuScreen({SaveData{}, "<img onerror=x>", TODAY, "", "https://x.example/\"><b>", "<i>"});
    EXPECT_THAT(menu, HasSubstr("Continue<small>&lt;img onerror=x&gt;</small>"));
    // The quote has to become &quot; as well, or it would end the href attribute early.
    EXPECT_THAT(menu, HasSubstr("href=\"https://x.example/&quot;&gt;&lt;b&gt;\""));
    EXPECT_THAT(menu, HasSubstr(" · &lt;i&gt; pairs matched"));
    // Finding the escaped text doesn't rule out a second, raw copy elsewhere in the menu, so its
    // absence is checked separately.
    EXPECT_THAT(menu, Not(HasSubstr("<img onerror")));
}

}  // namespace
