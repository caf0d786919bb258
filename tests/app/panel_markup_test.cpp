/*
 * Builds the level select, theme, settings and how-to-play screens from save data and compares the
 * returned HTML with literal fragments. Most tests make a SaveData, render a screen from it, and
 * cut one button out with buttonFor by its action and argument, so that a match can't come from a
 * neighbouring button. Checks on the joined text between elements also pin their order. Because
 * the strings are compared byte for byte, a change to the attribute order or wording of the markup
 * has to be made here too.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "markup_fixture.hpp"
#include "screen_markup.hpp"
#include "version.hpp"

using namespace tessmoor::app;
using tessmoor::app::markup_test::buttonFor;
using tessmoor::app::markup_test::clearedLevels;
using ::testing::HasSubstr;
using ::testing::Not;

namespace {

// Matches the attribute with its closing bracket, so it must stay the last one in the opening tag.
// An empty string, which buttonFor gives for a missing button, counts as not disabled; check
// separately that the button exists.
bool disabled(const std::string& button) { return button.find(" disabled>") != std::string::npos; }

// ---- level select ----

TEST(LevelsScreen, ChapterTabOpensWithTheFirstLevelOfItsChapter) {
    struct Case {
        int cleared;
        bool thirdTabOpen;
    };
    // Chapters hold 12 levels, so the third starts at index 24: with 23 cleared its first level is
    // still locked, with 24 it opens. The first element names Case because the list's type is
    // deduced from it; the others can then be bare braces.
    for (const Case c : {Case{0, false}, {23, false}, {24, true}, {60, true}}) {
        const std::string tab = buttonFor(levelsScreen(clearedLevels(c.cleared, 1), 0), "levels", "2");
        EXPECT_THAT(tab, HasSubstr("aria-label=\"Lantern Town\"")) << c.cleared;
        EXPECT_THAT(tab, HasSubstr(">3</button>")) << c.cleared;
        EXPECT_EQ(disabled(tab), !c.thirdTabOpen) << c.cleared;
    }
    EXPECT_FALSE(disabled(buttonFor(levelsScreen(SaveData{}, 0), "levels", "0"))) << "the first chapter is always open";
}

TEST(LevelsScreen, MarksTheShownTabAndNamesTheChapter) {
    const std::string screen = levelsScreen(clearedLevels(30), 1);
    // Compares the whole button: the argument counts chapters from 0 while the visible number
    // counts from 1, and the chapter's name is given in the label alone.
    EXPECT_EQ(buttonFor(screen, "levels", "1"),
              "<button class=\"tab on\" type=\"button\" data-act=\"levels\" data-arg=\"1\" "
              "aria-label=\"River Temple\">2</button>");
    // The closing quote right after tab matters: it rules out the "tab on" class of the chapter
    // being shown.
    EXPECT_THAT(buttonFor(screen, "levels", "0"), HasSubstr("class=\"tab\""));
    EXPECT_THAT(screen, HasSubstr("<h1>River Temple</h1><p class=\"sub\">Clear a board to open the next. "
                                  "Clear it fast without shuffling for 3 stars.</p><div class=\"lv-grid\">"));
}

TEST(LevelsScreen, ChapterIsLimitedToTheFiveChapters) {
    struct Case {
        int asked;
        int shown;
    };
    // Out-of-range requests go to the nearest chapter: -3 shows chapter 0, while 5 and 99 show
    // chapter 4. The values 0 and 4 are the ends that must pass through unchanged.
    for (const Case c : {Case{-3, 0}, {0, 0}, {4, 4}, {5, 4}, {99, 4}}) {
        const std::string screen = levelsScreen(clearedLevels(60), c.asked);
        EXPECT_THAT(buttonFor(screen, "levels", std::to_string(c.shown)), HasSubstr("class=\"tab on\"")) << c.asked;
        // Chapter 4 gives 4 * 12 = 48, so buttons 48 to 59 must be there and 60 must not. The last
        // check also shows that no level of the following chapter leaks into the grid.
        const int first = c.shown * 12;
        EXPECT_NE(buttonFor(screen, "play", std::to_string(first)), "") << c.asked;
        EXPECT_NE(buttonFor(screen, "play", std::to_string(first + 11)), "") << c.asked;
        EXPECT_EQ(buttonFor(screen, "play", std::to_string(first + 12)), "") << c.asked;
    }
}

TEST(LevelsScreen, CellsShowStarsLocksAndDoneMarks) {
    SaveData save;
    // Keys are level indexes from 0, values the stars earned. Two cleared levels give the three
    // kinds of cell: 0 and 1 are done, 2 is open because level 1 is cleared, and 3 onwards are
    // locked.
    save.stars = {{0, 3}, {1, 1}};
    const std::string screen = levelsScreen(save, 0);
    EXPECT_EQ(buttonFor(screen, "play", "0"),
              "<button class=\"lv done\" type=\"button\" data-act=\"play\" data-arg=\"0\" "
              "aria-label=\"Level 1, 3 stars, Easy\"><b>1</b>"
              "<span class=\"stars\"><i class=\"st sm on\"></i><i class=\"st sm on\"></i><i class=\"st sm "
              "on\"></i></span><small class=\"diff\">Easy</small></button>");
    EXPECT_THAT(buttonFor(screen, "play", "1"), HasSubstr("class=\"lv done\""));
    EXPECT_THAT(buttonFor(screen, "play", "1"), HasSubstr("aria-label=\"Level 2, 1 star, Easy\""));
    EXPECT_THAT(buttonFor(screen, "play", "1"),
                HasSubstr("<i class=\"st sm on\"></i><i class=\"st sm\"></i><i class=\"st sm\"></i>"));
    EXPECT_EQ(buttonFor(screen, "play", "2"),
              "<button class=\"lv\" type=\"button\" data-act=\"play\" data-arg=\"2\" aria-label=\"Level 3, 0 stars, "
              "Easy\"><b>3</b><span class=\"stars\">"
              "<i class=\"st sm\"></i><i class=\"st sm\"></i><i class=\"st sm\"></i></span><small "
              "class=\"diff\">Easy</small></button>");
    // A locked cell has a lock drawing where the others have their stars, and its label says
    // locked in place of a star count. The difficulty stays visible.
    EXPECT_EQ(buttonFor(screen, "play", "3"),
              "<button class=\"lv locked\" type=\"button\" data-act=\"play\" data-arg=\"3\" "
              "aria-label=\"Level 4, locked, Medium\" disabled>"
              "<b>4</b><svg class=\"lock\" viewBox=\"0 0 12 14\" aria-hidden=\"true\">"
              "<path d=\"M3.5 7V4.5a2.5 2.5 0 0 1 5 0V7\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.6\"/>"
              "<rect x=\"1\" y=\"6\" width=\"10\" height=\"8\" rx=\"2\" fill=\"currentColor\"/></svg>"
              "<small class=\"diff\">Medium</small></button>");
    // The last cell of the chapter: locking isn't limited to the one after the open level.
    EXPECT_TRUE(disabled(buttonFor(screen, "play", "11")));
}

TEST(LevelsScreen, TopBarGoesBackAndShowsTheStarTotal) {
    // Two levels with 2 stars each make the total of 4. It is written twice on purpose: the bare
    // number is hidden from screen readers, which get the "4 stars" text instead.
    EXPECT_THAT(levelsScreen(clearedLevels(2, 2), 0),
                HasSubstr("<div class=\"topbar\"><button class=\"btn small ghost\" type=\"button\" data-act=\"menu\">"
                          "<span aria-hidden=\"true\">←</span> Back</button><span class=\"pill gold\"><i class=\"st sm "
                          "on\"></i><span aria-hidden=\"true\">4</span><span class=\"sr-only\">4 stars</span>"
                          "</span></div>"));
}

// ---- themes ----

TEST(ThemesScreen, OpensThemesByTheStarTotal) {
    struct Case {
        int stars;
        std::string id;
        std::string classes;
        std::string note;
        bool locked;
    };
    SaveData save = clearedLevels(10, 2);  // 20 stars: Ivory and Jade open
    // Choosing a theme other than the first shows that the "In use" mark follows the save and not
    // the table order.
    save.theme = "jade";
    const std::string screen = themesScreen(save);
    // The total of 20 exactly meets Jade's price, so reaching the price is enough. Ivory is open
    // but not chosen and therefore offers "Use"; the locked themes show their price in the same
    // place.
    for (const Case& c : {Case{0, "ivory", "theme", "Use", false},
                          {20, "jade", "theme sel", "In use", false},
                          {50, "night", "theme locked", "50 stars", true},
                          {140, "gold", "theme locked", "140 stars", true}}) {
        const std::string cell = buttonFor(screen, "theme", c.id);
        // Includes the quote that ends the class list, so a plain "theme" can't be satisfied by
        // "theme sel" or "theme locked".
        EXPECT_THAT(cell, HasSubstr("<button class=\"" + c.classes + "\"")) << c.id;
        EXPECT_THAT(cell, HasSubstr("<span class=\"sw sw-" + c.id + "\"></span><b>")) << c.id;
        EXPECT_THAT(cell, HasSubstr("<small>" + c.note + "</small>")) << c.id;
        EXPECT_EQ(disabled(cell), c.locked) << c.id;
    }
    EXPECT_THAT(buttonFor(screen, "theme", "sakura"), HasSubstr("<b>Sakura</b><small>90 stars</small>"));
}

TEST(ThemesScreen, ListsTheThemesInTableOrderUnderTheirHeading) {
    const std::string screen = themesScreen(SaveData{});
    EXPECT_THAT(screen, HasSubstr("<h1>Themes</h1><p class=\"sub\">Earn stars to open new tile and table themes. "
                                  "Seasonal themes arrive with updates.</p><div class=\"theme-grid\">"));
    std::size_t previous = 0;
    for (const char* id : {"ivory", "jade", "night", "sakura", "gold"}) {
        const std::size_t at = screen.find(std::string("data-arg=\"") + id + "\"");
        // Each button must lie further along in the text than the one before it, which turns the
        // list of ids above into the expected order.
        EXPECT_GT(at, previous) << id;
        previous = at;
    }
}

TEST(ThemesScreen, SaysWhichLooksAreWornOverTheChosenTheme) {
    struct Case {
        const char* name;
        // Two names, the tile set first and the table second; an empty one means that part isn't
        // covered by a look.
        WornLooks worn;
        std::string note;  // under the chosen theme
        std::string line;  // above the grid, "" for none
    };
    // The note names what still shows of the chosen theme, so it is the opposite of what is worn:
    // a worn tile set leaves "Table in use", a worn table leaves "Tiles in use". With both worn,
    // nothing of the theme is left to name.
    const Case cases[] = {
        {"no look", {}, "In use", ""},
        {"a tile set", {"Aurora tile set", ""}, "Table in use", "Your Aurora tile set is in use over Ivory."},
        {"a table", {"", "Midnight table"}, "Tiles in use", "Your Midnight table is in use over Ivory."},
        {"both",
         {"Aurora tile set", "Midnight table"},
         "Under your looks",
         "Your Aurora tile set and Midnight table are in use over Ivory."},
    };
    for (const Case& c : cases) {
        const std::string screen = themesScreen(SaveData{}, c.worn);
        EXPECT_THAT(buttonFor(screen, "theme", "ivory"), HasSubstr("<small>" + c.note + "</small>")) << c.name;
        // With no look worn this is empty, and the check below then needs the intro paragraph to
        // touch the grid. That way an empty paragraph left between them would fail too.
        const std::string line = c.line.empty() ? "" : "<p class=\"sub\">" + c.line + "</p>";
        EXPECT_THAT(screen, HasSubstr("updates.</p>" + line + "<div class=\"theme-grid\">")) << c.name;
    }
}

TEST(ThemesScreen, AnUnknownSavedThemeShowsTheFirstInUse) {
    SaveData save;
    // An id that isn't in the theme table. The screen must still mark a theme as in use, and falls
    // back to the first.
    save.theme = "retired";
    EXPECT_THAT(buttonFor(themesScreen(save), "theme", "ivory"), HasSubstr("class=\"theme sel\""));
}

// ---- settings and how to play ----

TEST(SettingsScreen, TogglesFollowTheSettingsInOrder) {
    SaveData save;
    // Two settings are turned off and music keeps its default, so a toggle wired to the wrong
    // setting would show up as a wrong class or aria-pressed value.
    save.settings.dim = false;
    save.settings.sound = false;
    const std::string screen = settingsScreen(save);
    EXPECT_THAT(screen, HasSubstr("<div class=\"list\">"
                                  "<button class=\"toggle\" type=\"button\" data-act=\"toggle\" data-arg=\"dim\" "
                                  "aria-pressed=\"false\">"
                                  "<span>Darken blocked tiles</span><span class=\"switch\"></span></button>"
                                  "<button class=\"toggle\" type=\"button\" data-act=\"toggle\" data-arg=\"sound\" "
                                  "aria-pressed=\"false\">"
                                  "<span>Sound effects</span><span class=\"switch\"></span></button>"
                                  "<button class=\"toggle on\" type=\"button\" data-act=\"toggle\" data-arg=\"music\" "
                                  "aria-pressed=\"true\">"
                                  "<span>Music</span><span class=\"switch\"></span></button></div>"));
    // Dim starts out on; the "false" above therefore came from the save.
    EXPECT_THAT(buttonFor(settingsScreen(SaveData{}), "toggle", "dim"), HasSubstr("class=\"toggle on\""));
}

TEST(SettingsScreen, EndsWithTheResetButtonAndTheVersion) {
    const std::string screen = settingsScreen(SaveData{});
    EXPECT_THAT(
        screen,
        HasSubstr("<div class=\"topbar\"><button class=\"btn small ghost\" type=\"button\" "
                  "data-act=\"menu\"><span aria-hidden=\"true\">←</span> Back</button></div><h1>Settings</h1>"));
    // Matching the end of the string, closing tag included, proves that nothing follows the
    // version. The version is taken from the constant, so a release doesn't need an edit here.
    EXPECT_TRUE(screen.ends_with(
        "</div><p class=\"sub\">Progress is saved on this device. pelmora accounts with cloud saves are coming.</p>"
        "<button class=\"btn small ghost danger\" type=\"button\" id=\"reset-btn\" data-act=\"reset\">"
        "Reset progress</button><p class=\"sub small\">tessmoor v" +
        std::string(tessmoor::VERSION) + "</p></div>"));
}

TEST(HowScreen, ExplainsTheGameInFiveCards) {
    const std::string screen = howScreen();
    EXPECT_THAT(
        screen,
        HasSubstr("data-act=\"menu\"><span aria-hidden=\"true\">←</span> Back</button></div><h1>How to play</h1>"));
    for (const char* paragraph :
         {"Tap two <b>matching tiles</b> to remove them. Clear every tile to win.",
          "A tile can only be picked when it is <b>free</b>: nothing on top of it, and its left or right side open. "
          "Blocked tiles look a little darker.",
          "Any <b>flower</b> matches any flower, and any <b>season</b> matches any season.",
          "Stuck? <b>Hint</b> shows a pair, <b>Shuffle</b> mixes the tiles left (every shuffle can still be cleared), "
          "and <b>Undo</b> takes a move back. All free, always.",
          "Every board can be cleared. Clear it within the target time without shuffling for 3 stars."})
        EXPECT_THAT(screen, HasSubstr(std::string("<div class=\"card\"><p>") + paragraph + "</p></div>"));
    // The top bar here has the Back button without the star total, which the level screen shows in
    // a pill.
    EXPECT_THAT(screen, Not(HasSubstr("pill")));
}

}  // namespace
