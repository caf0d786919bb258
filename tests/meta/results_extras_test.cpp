/*
 * Checks the text, buttons and messages that go with a finished game: the share sentence, the
 * choice of other games, and toast and notice markup. Texts are compared whole where the wording
 * matters and by fragment where only a part of the markup does. The choice of games depends on the
 * date passed in, not on the clock, so the expected ids stay fixed.
 */
#include <gtest/gtest.h>

#include "meta/message_markup.hpp"
#include "meta/results_extras.hpp"
#include "panel_scene.hpp"

using namespace panel_scene;

// Heading and score are trimmed and one closing "!" or "." is dropped, so "Great job!!" keeps one
// mark. The word daily in the whole text, in either case, replaces the heading with the daily
// sentence; the last case finds it in "Your DAILY run" although the heading is only "Done". Other
// words of the whole text, such as the level, do not reach the result.
TEST(ShareText, SaysWhatTheResultsScreenShows) {
    const struct {
        const char* heading;
        std::optional<std::string_view> score;
        const char* wholeText;
        const char* text;
    } cases[] = {
        {"Perfect!", std::nullopt, "Perfect! Level 3 · Turtle", "Perfect in tessmoor. Can you beat me?"},
        {"  Board cleared\n", std::nullopt, "Board cleared", "Board cleared in tessmoor. Can you beat me?"},
        {"Great job!!", std::nullopt, "Great job!!", "Great job! in tessmoor. Can you beat me?"},
        {"Daily puzzle cleared!", std::nullopt, "Daily puzzle cleared! Come back tomorrow",
         "I finished today's tessmoor daily challenge. Can you beat me?"},
        {"Well done.", " 12,400 ", "Well done. 12,400", "Well done in tessmoor: 12,400. Can you beat me?"},
        {"Done", "900", "Your DAILY run", "I finished today's tessmoor daily challenge with 900. Can you beat me?"},
    };
    for (const auto& c : cases) EXPECT_EQ(shareText(c.heading, c.score, c.wholeText, "tessmoor"), c.text) << c.heading;
}

// The text sits inside a double-quoted attribute, so its markup characters must arrive as
// entities.
TEST(ShareButton, CarriesTheEscapedText) {
    const std::string html = shareHtml("I finished today's <b> daily");
    EXPECT_NE(html.find("data-pm=\"share\" data-arg=\"I finished today&#39;s &lt;b&gt; daily\""), std::string::npos);
    EXPECT_NE(html.find("Challenge a friend</button>"), std::string::npos);
}

namespace {

// Returns views rather than copies of the ids, so the tests compare the result in the same
// expression that makes the list.
std::vector<std::string_view> ids(const std::vector<MakerGame>& games) {
    std::vector<std::string_view> result;
    for (const MakerGame& game : games) result.push_back(game.id);
    return result;
}

}  // namespace

TEST(MoreGames, RotatesTheMakersOtherGamesByTheDay) {
    using Ids = std::vector<std::string_view>;
    // Without tessmoor five remain; 20270103 mod 5 is 3.
    EXPECT_EQ(ids(chooseMoreGames(MAKER_GAMES, "tessmoor", "2027-01-03", 4)),
              (Ids{"fennick", "marrowby", "saltreach", "brindle"}));
    // The expected ids fit a step of three from the day's start. The day before visits positions
    // 3, 1, 4, 2 of the five; 20270104 mod 5 is 4, so this day begins with 4, 2.
    EXPECT_EQ(ids(chooseMoreGames(MAKER_GAMES, "tessmoor", "2027-01-04", 2)), (Ids{"saltreach", "brindle"}));
    // Asking for nine gives the five there are, without filling up by repeats.
    EXPECT_EQ(ids(chooseMoreGames(MAKER_GAMES, "tessmoor", "2027-01-03", 9)).size(), 5u);

    // Six others step back onto the same two.
    const std::vector<MakerGame> six = {{"a", "A", ""}, {"b", "B", ""}, {"c", "C", ""},
                                        {"d", "D", ""}, {"e", "E", ""}, {"f", "F", ""}};
    // 20270103 mod 6 is 3, and three steps on is 0, then 3 again. The choice stops at d and a
    // although four were asked for.
    EXPECT_EQ(ids(chooseMoreGames(six, "tessmoor", "2027-01-03", 4)), (Ids{"d", "a"}));

    // With only the host itself in the list nothing is left to offer, yet the section keeps its
    // heading.
    const std::vector<MakerGame> onlyHost = {{"tessmoor", "Mahjong solitaire", ""}};
    EXPECT_TRUE(chooseMoreGames(onlyHost, "tessmoor", "2027-01-03", 4).empty());
    const std::string empty = moreGamesHtml(onlyHost, "tessmoor", "2027-01-03");
    EXPECT_EQ(occurrences(empty, "<button"), 0u);
    EXPECT_NE(empty.find("More pelmora games"), std::string::npos);
}

TEST(MoreGames, ShowsEachGameAsAButtonInItsColour) {
    // The second game has no colour of its own and must get the default fill.
    const std::vector<MakerGame> games = {{"quillet", "Daily <crosswords>", "#8a7dff"}, {"plain", "Plain", ""}};
    const std::string html = moreGamesHtml(games, "tessmoor", "2027-01-03");
    EXPECT_NE(control(html, "game", "quillet")->content.find("<b>quillet</b><small>Daily &lt;crosswords&gt;</small>"),
              std::string::npos);
    EXPECT_NE(control(html, "game", "quillet")->content.find("fill=\"#8a7dff\""), std::string::npos);
    EXPECT_NE(control(html, "game", "plain")->content.find("fill=\"#2ea9d5\""), std::string::npos);
    // The overload without a list shows four games and leaves out the host.
    EXPECT_EQ(occurrences(moreGamesHtml("tessmoor", "2027-01-03"), "data-pm=\"game\""), 4u);
    EXPECT_EQ(occurrences(moreGamesHtml("tessmoor", "2027-01-03"), "data-arg=\"tessmoor\""), 0u);
}

TEST(Messages, EscapeTheirText) {
    EXPECT_EQ(toastHtml("pm-toast-1", "+5 <gems>"), "<div class=\"pm-toast\" id=\"pm-toast-1\">+5 &lt;gems&gt;</div>");
    const std::string notice = noticeHtml("Updating to 1.0 & more");
    EXPECT_NE(notice.find("<b>Updating to 1.0 &amp; more</b>"), std::string::npos);
    EXPECT_NE(notice.find("This takes a few seconds. Your progress is safe."), std::string::npos);
    EXPECT_NE(notice.find("pm-spinner"), std::string::npos);
}
