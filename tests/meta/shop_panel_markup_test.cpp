/*
 * Renders the shop dialog to an HTML string and checks it by searching for exact fragments. Each
 * test fills in a Scene, hands it to shop() with the word of a tab, and then looks at the whole
 * panel, at one card cut out with card(), or at one button found with control(). Many fragments
 * span several attributes, so their order and quoting count: markup that a browser would treat as
 * equal can still fail here.
 */
#include <gtest/gtest.h>

#include "panel_scene.hpp"

using namespace panel_scene;

namespace {

// The scene is taken by value, so choosing a tab changes only the copy, and a test can render one
// scene under several tabs.
std::string shop(Scene scene, std::string tab) {
    scene.shopTab = std::move(tab);
    return shopPanelHtml(scene.view());
}

}  // namespace

TEST(ShopPanel, HighlightsTheShownTab) {
    const std::string tabs[] = {"looks", "season", "fx", "key"};
    for (const std::string& shown : tabs) {
        const std::string html = shop(Scene{}, shown);
        // Each shown tab is checked against all four, 16 pairs in all, so a second highlighted tab
        // fails just as a missing highlight does.
        for (const std::string& tab : tabs)
            EXPECT_EQ(control(html, "tab", tab)->classes, tab == shown ? "pm-tab pm-on" : "pm-tab") << shown;
    }
    // rfind limited to position 0 can match only at the very start, so a result of 0 means that
    // the panel opens with this text.
    EXPECT_EQ(shop(Scene{}, "fx")
                  .rfind("<div class=\"pm-panel pm-wide\" role=\"dialog\" aria-modal=\"true\" "
                         "aria-labelledby=\"pm-title\"><div class=\"pm-head\">"
                         "<h2 id=\"pm-title\">Shop</h2>",
                         0),
              0u);
}

// A tab list: the shown tab selected and the only one Tab reaches, every
// tab controlling the one tab panel, which the shown tab names.
TEST(ShopPanel, ItsTabsAreATabList) {
    const struct {
        const char* word;
        const char* label;
    } tabs[] = {{"looks", "Looks"}, {"season", "Seasons"}, {"fx", "Effects"}, {"key", "My key"}};
    for (const auto& shown : tabs) {
        const std::string html = shop(Scene{}, shown.word);
        EXPECT_NE(html.find("<div class=\"pm-tabs\" role=\"tablist\" aria-label=\"Shop\">"), std::string::npos);
        for (const auto& tab : tabs) {
            // Both words are C strings; wrapping one in a string_view makes == compare their text
            // and not their addresses.
            const bool selected = std::string_view(tab.word) == shown.word;
            // The whole button is built as one string, so its attributes are proved to sit on the
            // same element. With "fx" shown, the fx button needs aria-selected "true" and tabindex
            // "0", the other three "false" and "-1".
            const std::string expected = std::string("<button class=\"") + (selected ? "pm-tab pm-on" : "pm-tab") +
                                         "\" type=\"button\" id=\"pm-tab-" + tab.word +
                                         "\" data-pm=\"tab\" data-arg=\"" + tab.word +
                                         "\" role=\"tab\" aria-selected=\"" + (selected ? "true" : "false") +
                                         "\" aria-controls=\"pm-tabpanel\" tabindex=\"" + (selected ? "0" : "-1") +
                                         "\">" + tab.label + "</button>";
            EXPECT_NE(html.find(expected), std::string::npos) << shown.word << " " << tab.word;
        }
        // The panel's aria-labelledby must repeat the id of the shown tab's button, pm-tab-fx for
        // "fx"; if either spelling changes alone, the panel loses its name.
        EXPECT_NE(html.find(std::string("<div id=\"pm-tabpanel\" class=\"pm-tabpanel\" role=\"tabpanel\" "
                                        "aria-labelledby=\"pm-tab-") +
                            shown.word + "\" tabindex=\"0\">"),
                  std::string::npos)
            << shown.word;
    }
}

TEST(ShopPanel, NamesEachBuyButtonByWhatItBuysAndItsPrice) {
    const struct {
        const char* tab;
        const char* id;
        const char* label;
    } cases[] = {
        {"looks", "aurora-tiles", "Buy Aurora tile set for 300 gems"},
        {"fx", "fx-spring", "Buy Spring effect for 250 gems"},
    };
    for (const auto& c : cases) {
        const std::string html = card(shop(Scene{}, c.tab), c.id);
        // Argument, label and closing bracket are matched in one run, so the label is known to
        // belong to the buy button of this very item.
        EXPECT_NE(html.find(std::string("data-pm=\"buy\" data-arg=\"") + c.id + "\" aria-label=\"" + c.label + "\">"),
                  std::string::npos)
            << html;
    }
}

TEST(ShopPanel, ListsSeasonLooksAndEffectsOfTheCalendar) {
    const std::string seasons = shop(Scene{}, "season");
    // The position of this heading cuts the tab in two: cards before it belong to the current
    // season, cards after it to the others.
    const std::size_t others = seasons.find("From other seasons");
    ASSERT_NE(others, std::string::npos);
    EXPECT_NE(seasons.find("Autumn (now)"), std::string::npos);
    // The pattern leaves the class attribute open, so that cards with further classes, such as
    // pm-owned, are counted too.
    EXPECT_EQ(occurrences(seasons.substr(0, others), "class=\"pm-card"), 6u);
    EXPECT_EQ(occurrences(seasons.substr(others), "class=\"pm-card"), 32u);
    EXPECT_EQ(occurrences(seasons, "-deluxe\""), 2u);  // the active season's two

    const std::string effects = shop(Scene{}, "fx");
    EXPECT_EQ(occurrences(effects, "class=\"pm-card"), 11u);
    // Of the gold effects, the one of the running season is listed while winter's is left out.
    EXPECT_NE(effects.find("item:fx-autumn-gold\""), std::string::npos);
    EXPECT_EQ(occurrences(effects, "item:fx-winter-gold\""), 0u);

    Scene noSeason;
    noSeason.endSeason();
    const std::string between = shop(noSeason, "season");
    EXPECT_EQ(occurrences(between, "(now)"), 0u);
    // This is two fewer than the 6 + 32 = 38 cards during the season, the same number as the
    // deluxe cards counted above.
    EXPECT_EQ(occurrences(between, "class=\"pm-card"), 36u);
}

TEST(ShopPanel, ListsOnlyOwnedSeasonLooksAmongTheLooks) {
    Scene scene;
    scene.state.inv = {"winter-tiles", "supporter-tiles"};
    const std::string html = shop(scene, "looks");
    // The quote after the id is part of the pattern; without it, winter-tiles-night would match as
    // well.
    EXPECT_NE(html.find("item:winter-tiles\""), std::string::npos);
    EXPECT_EQ(occurrences(html, "item:spring-tiles\""), 0u);
    EXPECT_NE(html.find("item:candy-table\""), std::string::npos);
    EXPECT_NE(html.find("<h3 class=\"pm-h\">Tables</h3>"), std::string::npos);
    // The quotes around Using are expected as entities, since the search runs over raw HTML.
    EXPECT_NE(html.find("Tap &quot;Using&quot; to go back to it."), std::string::npos);
}

TEST(ShopPanel, GivesEachCardItsControl) {
    Scene scene;
    scene.state.inv = {"aurora-tiles", "candy-table", "fx-winter", "autumn-table"};
    // midnight-table is equipped but not in the inventory. Its case below still expects a buy
    // button, so ownership is decided by inv alone.
    scene.state.eq = {{"tiles", "aurora-tiles"}, {"table", "midnight-table"}};
    scene.state.fx = "fx-winter";
    // The argument depends on the action: equip and buy name the item, while unequip names the
    // slot it empties, so aurora-tiles in use gives "tiles" and fx-winter gives "fx".
    const struct {
        const char* tab;
        const char* id;
        const char* act;
        const char* arg;
        const char* content;  // "" for a caption in place of a control
    } cases[] = {
        {"looks", "aurora-tiles", "unequip", "tiles", "Using"},
        {"looks", "candy-table", "equip", "candy-table", "Use"},
        {"looks", "midnight-table", "buy", "midnight-table", "<i class=\"pm-gem\" aria-hidden=\"true\"></i>400"},
        {"fx", "fx-winter", "unequip", "fx", "Using"},
        {"fx", "fx-spring", "buy", "fx-spring", "<i class=\"pm-gem\" aria-hidden=\"true\"></i>250"},
        {"fx", "fx-autumn-gold", "", "", ""},
        {"season", "autumn-table", "equip", "autumn-table", "Use"},
        {"season", "autumn-tiles-deluxe", "", "", ""},
        {"season", "autumn-tiles-night", "", "", ""},
        {"season", "winter-table-night", "buy", "winter-table-night",
         "<i class=\"pm-gem\" aria-hidden=\"true\"></i>350"},
    };
    for (const auto& c : cases) {
        const std::string cardHtml = card(shop(scene, c.tab), c.id);
        // An empty card would also contain no button, so a missing item has to stop the test here,
        // before the cases that expect none.
        ASSERT_FALSE(cardHtml.empty()) << c.id;
        if (*c.act == '\0') {
            EXPECT_NE(cardHtml.find("<small class=\"pm-caption\">Season reward</small>"), std::string::npos) << c.id;
            EXPECT_EQ(occurrences(cardHtml, "<button"), 0u) << c.id;
        } else {
            EXPECT_EQ(control(cardHtml, c.act, c.arg)->content, c.content) << c.id;
        }
    }
}

TEST(ShopPanel, MarksOwnedAndUsedCardsAndShowsNotesOnlyBeforeOwning) {
    Scene scene;
    scene.state.inv = {"winter-tiles", "winter-table"};
    scene.state.eq = {{"tiles", "winter-tiles"}};
    const std::string html = shop(scene, "season");
    // The class list is matched up to its closing bracket, so the used card must have both marks
    // and the owned one below must not have pm-using.
    EXPECT_NE(html.find("class=\"pm-card pm-owned pm-using\"><canvas class=\"pm-cv pm-cv96\" width=\"96\" "
                        "height=\"96\" data-pm-paint=\"item:winter-tiles\">"),
              std::string::npos);
    EXPECT_NE(html.find("class=\"pm-card pm-owned\"><canvas class=\"pm-cv pm-cv96\" width=\"96\" height=\"96\" "
                        "data-pm-paint=\"item:winter-table\">"),
              std::string::npos);
    EXPECT_EQ(occurrences(card(html, "winter-tiles"), "pm-note"), 0u);
    // winter-tiles-night is not in the inventory, so its note is still there, unlike that of the
    // owned winter-tiles.
    EXPECT_NE(card(html, "winter-tiles-night").find("<small class=\"pm-note\">Winter reward</small>"),
              std::string::npos);
}

TEST(ShopPanel, SwitchesEffectsBetweenTheSeasonAndOff) {
    for (const std::string choice : {"auto", "off", "fx-winter"}) {
        Scene scene;
        scene.state.fx = choice;
        const std::string html = shop(scene, "fx");
        // Comparing two truth values checks both directions: the button is lit for its own choice
        // and unlit otherwise. With "fx-winter" chosen, neither auto nor off may be lit.
        EXPECT_EQ(control(html, "fx", "auto")->classes == "pm-tab pm-on", choice == "auto") << choice;
        EXPECT_EQ(control(html, "fx", "off")->classes == "pm-tab pm-on", choice == "off") << choice;
    }
}

TEST(ShopPanel, ShowsTheKeyWhileItIsOnAndOffersOneOtherwise) {
    Scene scene;
    scene.key = "PEL-ABCDE-FGHJK-MNPQR-STVWX";
    const std::string on = shop(scene, "key");
    EXPECT_NE(on.find("<div id=\"pm-keytext\" class=\"pm-keytext\">PEL-ABCDE-FGHJK-MNPQR-STVWX</div>"),
              std::string::npos);
    EXPECT_EQ(control(on, "copykey")->content, "Copy key");
    EXPECT_FALSE(control(on, "makekey"));

    // Without a key, the element that shows it must be gone altogether, not just empty, and the
    // button that makes one takes its place.
    scene.key.reset();
    const std::string off = shop(scene, "key");
    EXPECT_EQ(occurrences(off, "pm-keytext"), 0u);
    EXPECT_EQ(control(off, "makekey")->content, "Get my pelmora key");

    // The field for a key from another device is offered in both states, so someone who already
    // has a key can still switch to a different one.
    for (const std::string& html : {on, off}) {
        EXPECT_NE(html.find("<label class=\"sr-only\" for=\"pm-keyin\">pelmora key from your other device</label>"
                            "<input id=\"pm-keyin\""),
                  std::string::npos);
        EXPECT_NE(html.find("maxlength=\"40\""), std::string::npos);
        EXPECT_EQ(control(html, "usekey")->content, "Use my key");
    }
}
