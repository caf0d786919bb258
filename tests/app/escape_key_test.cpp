/*
 * Brings a freshly started game into one situation per table row, presses Escape once and checks
 * whether the key's default handling was suppressed, which class the screen root carries, whether
 * a board is still current and whether the game is paused. Rows share nothing, as the loop builds
 * a new fixture for every one. Time moves by hand, and that alone separates a won board from its
 * results screen.
 */
#include <gtest/gtest.h>

#include <functional>

#include "game_fixture.hpp"

using namespace tessmoor;
using tessmoor::testing::GameFixture;

namespace {

struct EscapeCase {
    const char* name;
    std::function<void(GameFixture&)> before;
    bool taken;             // the key's default handling is suppressed
    const char* rootClass;  // a class of the screen root afterwards
    bool boardStays;        // the board is still the current one
};

void playLevel(GameFixture& f) { f.page.click("ui", "play", "0"); }

void winLevel(GameFixture& f) {
    playLevel(f);
    f.winBoard();
}

}  // namespace

TEST(EscapeKey, PausesAGameAndClosesScreens) {
    const EscapeCase cases[] = {
        {"the main menu stays", [](GameFixture&) {}, false, "menu-bg", false},
        {"a board in play pauses", playLevel, true, "modal", true},
        {"the pause screen closes",
         [](GameFixture& f) {
             playLevel(f);
             f.page.click("hud", "pause");
         },
         true, "hidden", true},
        {"the level select leaves for the menu", [](GameFixture& f) { f.page.click("ui", "levels"); }, true, "menu-bg",
         false},
        {"themes leave for the menu", [](GameFixture& f) { f.page.click("ui", "themes"); }, true, "menu-bg", false},
        {"how to play leaves for the menu", [](GameFixture& f) { f.page.click("ui", "how"); }, true, "menu-bg", false},
        {"settings leave for the menu", [](GameFixture& f) { f.page.click("ui", "settings"); }, true, "menu-bg", false},
        {"a won board waits for its results", winLevel, false, "hidden", true},
        {"the results leave for the menu",
         [](GameFixture& f) {
             winLevel(f);
             // The results appear 900 ms after the win; without this step the row would repeat the
             // case of the won board still waiting.
             f.clock.advance(900);
         },
         true, "menu-bg", false},
        {"the level select opened from the results leaves for the menu",
         [](GameFixture& f) {
             winLevel(f);
             f.clock.advance(900);
             f.page.click("ui", "levels");
         },
         true, "menu-bg", false},
    };
    for (const EscapeCase& c : cases) {
        GameFixture f;
        f.start();
        c.before(f);
        EXPECT_EQ(f.page.keyDown("Escape"), c.taken) << c.name;
        EXPECT_TRUE(f.page.hasClass("ui", c.rootClass)) << c.name;
        EXPECT_EQ(f.flow().board() != nullptr, c.boardStays) << c.name;
        // Pausing has no column: a row expects it exactly when its class is "modal". The
        // string_view makes this a comparison of text, where == on two const char* would compare
        // addresses.
        EXPECT_EQ(f.game->screens().paused(), std::string_view(c.rootClass) == "modal") << c.name;
    }
}
