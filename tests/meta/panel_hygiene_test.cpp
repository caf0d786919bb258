/*
 * Renders the panels, menu bar and messages from one Scene and holds them to shared markup rules.
 * everySurface renders anew for each test, and the tests loop over its list, so a surface added
 * there is checked by all of them. The helpers scan plain text and know only as much HTML as this
 * markup uses. The class check also needs the style sheet at TESSMOOR_STYLE_SHEET to be readable
 * at run time.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "meta/message_markup.hpp"
#include "meta/results_extras.hpp"
#include "panel_scene.hpp"

using namespace panel_scene;

namespace {

// The name only labels failures; the checks read the markup.
struct Surface {
    std::string name;
    std::string markup;
};

// Every surface of the layer, with a state that shows all of its parts.
std::vector<Surface> everySurface() {
    Scene scene;
    scene.state.gems = 1500;
    scene.state.inv = {"aurora-tiles", "autumn-table", "fx-autumn"};
    scene.state.eq = {{"tiles", "aurora-tiles"}};
    scene.state.fx = "fx-autumn";
    // progress() looks up the running season's key, so this has to come before endSeason().
    scene.progress().free = {0};
    scene.points = 80;
    // Two open claims, because the season panel offers claiming all only from two on.
    scene.claimable = {{1, false}, {1, true}};
    scene.giftReady = true;
    scene.next = NextEvent{*findSeason(BUILTIN_SEASONS, "halloween"), 3};
    scene.key = "PEL-ABCDE-FGHJK-MNPQR-STVWX";
    std::vector<Surface> surfaces = {
        {"menu bar", menuBarHtml(scene.view())},
        {"daily", dailyPanelHtml(scene.view())},
        {"season", seasonPanelHtml(scene.view())},
        {"share", shareHtml("Perfect in tessmoor. Can you beat me?")},
        {"more games", moreGamesHtml("tessmoor", "2027-01-03")},
        {"toast", toastHtml("pm-toast-1", "+10 gems")},
        {"notice", noticeHtml("Updating tessmoor")},
    };
    for (const char* tab : {"looks", "season", "fx", "key"}) {
        scene.shopTab = tab;
        surfaces.push_back({std::string("shop ") + tab, shopPanelHtml(scene.view())});
    }
    // shopTab is still "key" from the loop's last round, so this renders the key tab without a
    // key.
    scene.key.reset();
    surfaces.push_back({"shop key off", shopPanelHtml(scene.view())});
    // Comes last because it empties the season and its track, which the earlier surfaces show.
    scene.endSeason();
    surfaces.push_back({"no season", seasonPanelHtml(scene.view())});
    return surfaces;
}

// "" when every element closes in order, else what is wrong.
std::string nestingError(const std::string& markup) {
    // Names of the elements still open, innermost last. In "<div><b></div>" the closing div meets
    // b on top, so the result is "</div> at 8".
    std::vector<std::string> open;
    for (std::size_t at = markup.find('<'); at != std::string::npos; at = markup.find('<', at + 1)) {
        const bool closing = markup[at + 1] == '/';
        const std::size_t nameStart = at + (closing ? 2 : 1);
        const std::string name = markup.substr(nameStart, markup.find_first_of(" >", nameStart) - nameStart);
        const bool selfClosing = markup[markup.find('>', at) - 1] == '/';
        // An input has no closing tag, and neither has a tag ending in "/>", so they never go on
        // the stack.
        if (name == "input" || selfClosing) continue;
        if (!closing)
            open.push_back(name);
        else if (open.empty() || open.back() != name)
            return "</" + name + "> at " + std::to_string(at);
        else
            open.pop_back();
    }
    return open.empty() ? "" : "unclosed <" + open.back() + ">";
}

// Splits each class attribute at white space; the set keeps a class used many times from being
// checked more than once.
std::set<std::string> classesIn(const std::string& markup) {
    static const std::regex classAttribute("class=\"([^\"]*)\"");
    std::set<std::string> classes;
    for (std::sregex_iterator it(markup.begin(), markup.end(), classAttribute), end; it != end; ++it) {
        std::istringstream words((*it)[1].str());
        for (std::string word; words >> word;) classes.insert(word);
    }
    return classes;
}

// Looks for the selector followed by a character that cannot continue a name, so ".pm-tier-row"
// does not count as a style for pm-tier. A selector at the very end of the text counts, since
// indexing a const string at its size gives a null character.
bool styled(const std::string& css, const std::string& name) {
    static const std::string nameCharacters = "abcdefghijklmnopqrstuvwxyz0123456789-_";
    const std::string selector = "." + name;
    for (std::size_t at = css.find(selector); at != std::string::npos; at = css.find(selector, at + 1))
        if (nameCharacters.find(css[at + selector.size()]) == std::string::npos) return true;
    return false;
}

}  // namespace

TEST(PanelHygiene, EverySurfaceIsOneClosedElementOfStyledClassesWithoutStyles) {
    std::ifstream file(TESSMOOR_STYLE_SHEET);
    const std::string css{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    // An unopened file reads as empty text; stopping here avoids one failure for each class used.
    ASSERT_FALSE(css.empty());
    for (const auto& [name, markup] : everySurface()) {
        EXPECT_EQ(nestingError(markup), "") << name;
        // The leading space ties the match to the start of an attribute name, so "data-style="
        // passes while " style=" and " onclick=" fail.
        EXPECT_FALSE(std::regex_search(markup, std::regex(R"( (style|on[a-z]+)=)"))) << name;
        for (const std::string& used : classesIn(markup)) EXPECT_TRUE(styled(css, used)) << name << " uses ." << used;
    }
}

TEST(PanelHygiene, EveryButtonIsAPlainButtonWithAnActionWord) {
    static const std::regex openTag("<button [^>]*>");
    for (const auto& [name, markup] : everySurface())
        for (std::sregex_iterator it(markup.begin(), markup.end(), openTag), end; it != end; ++it) {
            // The button type is spelled out because HTML's default type is submit.
            EXPECT_NE(it->str().find(" type=\"button\""), std::string::npos) << name << ": " << it->str();
            EXPECT_NE(it->str().find(" data-pm=\""), std::string::npos) << name << ": " << it->str();
        }
}

// A modal dialog named by its title, which opens the header row.
TEST(PanelHygiene, EveryPanelIsADialogStartingWithItsHeaderRow) {
    for (const auto& [name, markup] : everySurface()) {
        // The menu bar, toast and other surfaces without this class are not dialogs and are
        // skipped.
        if (markup.find("pm-panel") == std::string::npos) continue;
        EXPECT_TRUE(std::regex_search(
            markup, std::regex("^<div class=\"pm-panel( pm-wide)?\" role=\"dialog\" aria-modal=\"true\" "
                               "aria-labelledby=\"pm-title\"><div class=\"pm-head\"><h2 id=\"pm-title\">[^<]+</h2>"
                               "<span class=\"pm-pill\" title=\"Gems\">")))
            << name;
        // The closing div right after the button makes Close the last thing in the header row.
        EXPECT_NE(markup.find("aria-label=\"Close\">×</button></div>"), std::string::npos) << name;
    }
}
