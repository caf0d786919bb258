/*
 * Presses keys on the fixture's page and checks the effect where it shows: the view state
 * (focused, selected, nope, hint), the board and its history, and the newest line of the
 * "announce" element. The result of keyDown tells whether the game took the key, so false means
 * the key is left to the page. The fixture starts with a level in play, and the table tests build
 * a new one per case, so focus, selection and history don't leak from one case to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "announcements.hpp"
#include "game_fixture.hpp"

using namespace tessmoor;
using tessmoor::testing::GameFixture;

namespace {

// A level in play on the Pyramid, which has tiles lying on others.
struct KeyboardFixture : GameFixture {
    // Level arguments count from 0, so "5" starts the level that the results text further down
    // calls "Level 6".
    KeyboardFixture() {
        start();
        page.click("ui", "play", "5");
    }

    const view::ViewState& view() { return game->view().state(); }
    // Places the focus directly, so a test doesn't depend on which way the arrows walk. The view
    // keeps a pointer that tests compare by address, so pass a tile of the board itself, not a
    // copy.
    void focus(const Tile& tile) { game->view().focus(&tile); }

    // The search result is dereferenced unchecked, so the level in play must have at least one
    // blocked tile.
    const Tile& firstBlocked() {
        return *std::find_if(board().tiles().begin(), board().tiles().end(),
                             [&](const Tile& t) { return !board().free(t); });
    }

    // The last line of the live region.
    std::string said() {
        const std::vector<std::string>& lines = page.element("announce").children;
        // back() on an empty vector is undefined, so a silent region reads as "". Lines keep their
        // markup, which is why expectations include the <p> tags.
        return lines.empty() ? "" : lines.back();
    }
};

}  // namespace

TEST(KeyboardPlay, ArrowsRingAFreeTileAndSayIt) {
    KeyboardFixture f;
    EXPECT_TRUE(f.page.keyDown("ArrowRight")) << "the page does not scroll";
    const Tile* first = f.view().focused;
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(f.board().free(*first));
    EXPECT_EQ(f.said(), "<p>" + app::focusAnnouncement(first->kind, true) + "</p>");

    // The focus carries over, so each press starts from the tile the previous one reached. No
    // particular target is expected, just that the focus stays on a free tile and is never lost.
    for (const char* key : {"ArrowRight", "ArrowDown", "ArrowLeft", "ArrowUp"}) {
        f.page.keyDown(key);
        ASSERT_NE(f.view().focused, nullptr) << key;
        EXPECT_TRUE(f.board().free(*f.view().focused)) << key;
    }
    EXPECT_EQ(f.view().selected, nullptr) << "moving the focus selects nothing";
}

TEST(KeyboardPlay, EnterAndSpacePressTheFocusedTileAsAPointerWould) {
    KeyboardFixture f;
    // hint() supplies two tiles that match and can be taken, so the test needs no knowledge of the
    // deal.
    const std::optional<TilePair> pair = f.board().hint();
    f.focus(*pair->first);
    EXPECT_TRUE(f.page.keyDown("Enter"));
    EXPECT_EQ(f.view().selected, pair->first);
    f.focus(*pair->second);
    EXPECT_TRUE(f.page.keyDown(" "));
    // Matched tiles are marked gone rather than destroyed, so the pair's pointers can still be
    // read here and below.
    EXPECT_TRUE(pair->first->gone && pair->second->gone);
    EXPECT_EQ(f.game->save().matches, 1);
    // The number of tiles left is read after the match, so it is the count the player is told once
    // the pair is off the board.
    EXPECT_EQ(f.said(), "<p>" +
                            app::matchAnnouncement(pair->first->kind, pair->second->kind,
                                                   static_cast<int>(f.board().alive().size())) +
                            "</p>");

    // The focus was last put on the pair's second tile, which is gone by now, so the arrow has to
    // start from a place without a tile in play.
    f.page.keyDown("ArrowLeft");
    const Tile* after = f.view().focused;
    ASSERT_NE(after, nullptr) << "from the matched tile the focus goes to the nearest free one";
    EXPECT_FALSE(after->gone);
    EXPECT_TRUE(f.board().free(*after));
}

TEST(KeyboardPlay, ABlockedFocusedTileShakesAndSaysSo) {
    KeyboardFixture f;
    const Tile& blocked = f.firstBlocked();
    f.focus(blocked);
    // A blocked tile still uses up the key: keyDown returns true although nothing gets selected.
    EXPECT_TRUE(f.page.keyDown("Enter"));
    EXPECT_EQ(f.view().nope, &blocked);
    EXPECT_EQ(f.view().selected, nullptr);
    EXPECT_EQ(f.said(), "<p>" + app::focusAnnouncement(blocked.kind, false) + "</p>");
}

TEST(KeyboardPlay, KeysThatAreNotTheBoardsAreLeftAlone) {
    struct Case {
        const char* name;
        // Runs after a free tile has been focused, so a key that wrongly reached the board would
        // have something to press.
        std::function<void(KeyboardFixture&)> before;
        const char* key;
        bool onControl;
    };
    const Case cases[] = {
        {"Enter on a button is the button's", [](KeyboardFixture&) {}, "Enter", true},
        {"Space on a button is the button's", [](KeyboardFixture&) {}, " ", true},
        {"Enter without a focused tile", [](KeyboardFixture& f) { f.game->view().focus(nullptr); }, "Enter", false},
        {"arrows behind the pause screen", [](KeyboardFixture& f) { f.page.click("hud", "pause"); }, "ArrowDown",
         false},
        {"arrows in the menu",
         [](KeyboardFixture& f) {
             f.page.click("hud", "pause");
             f.page.click("ui", "menu");
         },
         "ArrowDown", false},
    };
    for (const Case& c : cases) {
        KeyboardFixture f;
        f.focus(*f.board().hint()->first);
        c.before(f);
        // Read after before(), because one case clears the focus; there the null itself must
        // survive the key.
        const Tile* focused = f.view().focused;
        EXPECT_FALSE(f.page.keyDown(c.key, false, false, c.onControl)) << c.name;
        EXPECT_EQ(f.view().selected, nullptr) << c.name;
        EXPECT_EQ(f.view().focused, focused) << c.name;
    }
}

TEST(KeyboardPlay, HintsToastsAndResultsAreSaid) {
    struct Case {
        const char* name;
        std::function<void(KeyboardFixture&)> act;
        // Just the beginning is compared, since the rest of the line depends on the deal or the
        // time taken.
        const char* start;
    };
    const Case cases[] = {
        {"the Hint button", [](KeyboardFixture& f) { f.page.click("hud", "hint"); }, "<p>Hint: "},
        {"the H key", [](KeyboardFixture& f) { f.page.keyDown("h"); }, "<p>Hint: "},
        {"a shuffle's toast", [](KeyboardFixture& f) { f.page.click("hud", "shuffle"); }, "<p>Shuffled. "},
        {"the results",
         [](KeyboardFixture& f) {
             f.winBoard();
             // The fixture's clock is moved by hand to bring the results up before said() is read;
             // no real waiting is involved.
             f.clock.advance(900);
         },
         "<p>Level 6 cleared in "},
    };
    for (const Case& c : cases) {
        KeyboardFixture f;
        c.act(f);
        EXPECT_TRUE(f.said().starts_with(c.start)) << c.name << ": " << f.said();
    }
}

TEST(KeyboardPlay, ScreensOverTheBoardTakeTheKeyboard) {
    KeyboardFixture f;
    f.page.keyDown("Escape");
    // focusedInside is a running count: 1 after the pause screen, still 1 when Escape closes it, 2
    // after the results.
    EXPECT_EQ(f.page.element("ui").focusedInside, 1) << "the pause screen";
    f.page.keyDown("Escape");
    f.winBoard();
    f.clock.advance(900);
    EXPECT_EQ(f.page.element("ui").focusedInside, 2) << "the results";
}

TEST(KeyboardPlay, TheBoardsKeysDoNothingWhileSomethingCoversIt) {
    struct Cover {
        const char* name;
        void (*arrange)(KeyboardFixture&);
    };
    const Cover covers[] = {
        {"the pause screen", [](KeyboardFixture& f) { f.page.click("hud", "pause"); }},
        {"the question over the pause screen",
         [](KeyboardFixture& f) {
             f.page.click("hud", "pause");
             f.page.click("ui", "restart");
         }},
        {"a panel over the board", [](KeyboardFixture& f) { f.page.openDialog("pm", [] {}); }},
    };
    struct Key {
        const char* key;
        bool ctrl;
    };
    // On an uncovered board these keys stand for undo, hint, press and move. With 3 covers and 7
    // keys the loops make 21 runs.
    const Key keys[] = {{"z", true},      {"Z", true},  {"h", false},        {"H", true},
                        {"Enter", false}, {" ", false}, {"ArrowLeft", false}};
    for (const Cover& cover : covers) {
        for (const Key& key : keys) {
            SCOPED_TRACE(std::string(cover.name) + ", key \"" + key.key + "\"");
            KeyboardFixture f;
            // Gives the history one entry, so an undo that slipped through would show as size 0.
            // Without a match there would be nothing to undo and the check would prove nothing.
            f.matchAPair();
            const Tile& free = *f.board().hint()->first;
            f.focus(free);
            cover.arrange(f);
            EXPECT_FALSE(f.page.keyDown(key.key, key.ctrl));
            EXPECT_EQ(f.board().hist().size(), 1u) << "no undo";
            EXPECT_FALSE(f.view().hint) << "no hint";
            EXPECT_EQ(f.view().selected, nullptr);
            EXPECT_EQ(f.view().focused, &free);
        }
    }
}
