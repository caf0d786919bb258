/*
 * Checks the clock text, the choice of the next level, and the HTML of the app's screens.
 * everyScreen() builds a list of named markups from one sample save, and the ScreenMarkup tests
 * each run over that whole list, so a screen left out of it is checked by none of them. The markup
 * is searched as plain text rather than parsed. The class test also compares it with the style
 * sheet read from disk.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

#include "markup_fixture.hpp"
#include "screen_markup.hpp"

using namespace tessmoor;
using namespace tessmoor::app;

namespace {

TEST(FormatClock, ShowsWholeMinutesAndTwoDigitSeconds) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Seconds are cut, not rounded: 59.9 stays 0:59. Minutes run on past an hour, so 7322.4 is 122
    // whole minutes and 2 seconds, and a negative time shows as zero.
    for (const Case c : {Case{0, "0:00"},
                         {59.9, "0:59"},
                         {60, "1:00"},
                         {61, "1:01"},
                         {3599, "59:59"},
                         {3600, "60:00"},
                         {7322.4, "122:02"},
                         {-3, "0:00"}})
        EXPECT_EQ(formatClock(c.seconds), c.text) << c.seconds;
}

TEST(NextLevel, IsTheLowestLevelWithoutAStar) {
    EXPECT_EQ(nextLevel(SaveData{}), 0);
    EXPECT_EQ(nextLevel(markup_test::clearedLevels(5, 1)), 5);

    SaveData gap = markup_test::clearedLevels(8);
    // Levels above the gap still have stars, so the answer must come from the lowest level without
    // one and not from how many are cleared.
    gap.stars.erase(3);
    EXPECT_EQ(nextLevel(gap), 3);

    SaveData zero = markup_test::clearedLevels(8);
    zero.stars[2] = 0;
    EXPECT_EQ(nextLevel(zero), 2) << "a zero entry is no star";
}

TEST(NextLevel, StaysOnTheLastLevelWhenEveryLevelHasAStar) {
    // Levels count from 0, so 59 is the last one; the result must not run one past it.
    EXPECT_EQ(nextLevel(markup_test::clearedLevels(LEVEL_COUNT)), 59);
}

// ---- markup hygiene over every screen ----

struct NamedMarkup {
    // Used only to name the screen in failure messages.
    std::string screen;
    std::string markup;
};

std::vector<NamedMarkup> everyScreen() {
    SaveData save = markup_test::clearedLevels(30, 2);
    save.daily.streak = 2;
    const MenuModel menu{save, "Level 3 · 40 tiles left", "2025-01-01", "", "https://pelmora.example/", "1,234"};
    std::vector<NamedMarkup> screens = {
        {"menu", menuScreen(menu)},
        {"themes", themesScreen(save)},
        {"how", howScreen()},
        {"settings", settingsScreen(save)},
        {"pause", pauseScreen()},
        {"level results", resultsScreen({3, 80, 4, false, true, 186, "Jade"}, save)},
        {"daily results", resultsScreen({3, 80, -1, true, false, 0, ""}, save)},
    };
    for (int chapter = 0; chapter < 5; ++chapter)
        screens.push_back({"levels " + std::to_string(chapter), levelsScreen(save, chapter)});
    return screens;
}

// Checks that every element is closed in order; returns what is wrong, "" when nothing is.
std::string nestingError(const std::string& markup) {
    // Elements that never have a closing tag. Another one used in a screen, such as br, would be
    // reported as unclosed until it is added here.
    static const std::set<std::string> voidElements = {"img"};
    // A stack of the elements still open; a closing tag must match its top. In "<div><b></div>"
    // the closing div meets b and the result is "</div> at 8".
    std::vector<std::string> open;
    // Each '<' counts as the start of a tag, so a literal one in the text of a screen has to be
    // escaped.
    for (std::size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
        const bool closing = markup[at + 1] == '/';
        const std::size_t nameStart = at + (closing ? 2 : 1);
        const std::string name = markup.substr(nameStart, markup.find_first_of(" >", nameStart) - nameStart);
        const bool selfClosing = markup[markup.find('>', at) - 1] == '/';  // an SVG shape, as <path .../>
        if (voidElements.contains(name) || selfClosing) continue;
        if (!closing) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "</" + name + "> at " + std::to_string(at);
        } else {
            open.pop_back();
        }
    }
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

std::set<std::string> classesIn(const std::string& markup) {
    std::set<std::string> classes;
    const std::string marker = "class=\"";
    for (std::size_t at = markup.find(marker); at != std::string::npos; at = markup.find(marker, at + 1)) {
        const std::size_t start = at + marker.size();
        std::istringstream words(markup.substr(start, markup.find('"', start) - start));
        // Reading by words splits class="a b" into a and b, and the set drops repeats.
        for (std::string word; words >> word;) classes.insert(word);
    }
    return classes;
}

std::string styleSheet() {
    // The path is a macro supplied by the build. A file that cannot be opened reads as an empty
    // string, which the class test stops on.
    std::ifstream file(TESSMOOR_STYLE_SHEET);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

bool styled(const std::string& css, const std::string& name) {
    const std::string selector = "." + name;
    for (std::size_t at = css.find(selector); at != std::string::npos; at = css.find(selector, at + 1)) {
        // At the very end of the text this reads the terminating null, which std::string allows
        // and which counts as the end of the name.
        const char after = css[at + selector.size()];
        // The name must end here, or ".menu" would be found inside ".menu-item"; after such a
        // partial hit the search goes on. The cast is needed because isalnum is undefined for
        // negative char values.
        if (!std::isalnum(static_cast<unsigned char>(after)) && after != '-' && after != '_') return true;
    }
    return false;
}

TEST(ScreenMarkup, EveryScreenIsOneScreenElementWithItsElementsClosed) {
    for (const auto& [screen, markup] : everyScreen()) {
        // The space after "screen" requires a further class word behind it.
        EXPECT_TRUE(markup.starts_with("<div class=\"screen ")) << screen;
        EXPECT_TRUE(markup.ends_with("</div>")) << screen;
        EXPECT_EQ(nestingError(markup), "") << screen;
    }
}

TEST(ScreenMarkup, CarriesNoStylesOrScriptsForTheContentPolicy) {
    for (const auto& [screen, markup] : everyScreen()) {
        // The leading space ties the match to the start of an attribute name: " style=" and "
        // onclick=" are caught, but "data-style=" is not.
        EXPECT_FALSE(std::regex_search(markup, std::regex(R"( (style|on[a-z]+)=)"))) << screen;
        EXPECT_EQ(markup.find("<script"), std::string::npos) << screen;
    }
}

TEST(ScreenMarkup, UsesOnlyClassesTheStyleSheetStyles) {
    // Marks that name the kind of screen and have no look of their own.
    const std::set<std::string> marks = {"menu", "panel-screen", "win"};
    const std::string css = styleSheet();
    ASSERT_FALSE(css.empty());
    for (const auto& [screen, markup] : everyScreen()) {
        for (const std::string& name : classesIn(markup))
            EXPECT_TRUE(marks.contains(name) || styled(css, name)) << screen << " uses ." << name;
    }
}

TEST(ScreenMarkup, EveryButtonIsAPlainButtonWithAnActionWord) {
    for (const auto& [screen, markup] : everyScreen()) {
        for (std::size_t at = markup.find("<button"); at != std::string::npos; at = markup.find("<button", at + 1)) {
            // Cut at the first '>', so that an attribute of a later element cannot pass for one of
            // this button.
            const std::string openTag = markup.substr(at, markup.find('>', at) - at);
            EXPECT_NE(openTag.find(" type=\"button\""), std::string::npos) << screen << ": " << openTag;
            EXPECT_NE(openTag.find(" data-act=\""), std::string::npos) << screen << ": " << openTag;
        }
    }
}

}  // namespace
