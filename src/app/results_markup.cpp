/*
 * Builds the screen shown after a cleared board, from the run's results and the save. The daily
 * flag steers most parts: a daily run gets its own heading, no stars, the streak in place of the
 * target time and no next level. For a level run, the level index selects the layout named in the
 * text and decides whether a next level is offered.
 */
#include "markup_parts.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

std::string heading(const Results& results) {
    // The daily test comes first, so a daily run's star count never affects its heading.
    if (results.daily) return "Daily puzzle cleared!";
    if (results.stars >= 3) return "Perfect!";
    if (results.stars == 2) return "Great job!";
    return "Board cleared";
}

std::string boardLine(const Results& results) {
    if (results.daily) return "Come back tomorrow for a new board";
    // Reached only for level runs, so results.level has to be a valid index here but is not looked
    // up for a daily run.
    const Layout& layout = *levelDef(results.level).layout;
    return "Level " + std::to_string(results.level + 1) + " · " + std::string(layout.name) + " · " +
           std::to_string(tileCount(layout)) + " tiles";
}

std::string bigStars(const Results& results) {
    if (results.daily) return "";
    return element("div", "stars big", starRow(results.stars, "st"));
}

std::string gridCell(std::string_view caption, const std::string& value) {
    return element("div", "", textElement("small", "", caption) + textElement("b", "", value));
}

// The second cell shows the streak or the target time. The streak is read from the save, so it
// includes this clear only if the save was updated before the screen is built.
std::string resultGrid(const Results& results, const SaveData& save) {
    const std::string second = results.daily ? gridCell("Streak", std::to_string(save.daily.streak) + " days")
                                             : gridCell("3-star time", formatClock(results.target));
    return element("div", "res-grid", gridCell("Time", formatClock(results.time)) + second);
}

std::string news(const Results& results) {
    std::string lines;
    // The two lines are independent: a run can show both, one or neither, and an empty newTheme
    // means no theme to report.
    if (results.best) lines += textElement("p", "sub new-best", "New best time!");
    if (!results.newTheme.empty()) lines += textElement("p", "sub new-best", "New theme open: " + results.newTheme);
    return lines;
}

std::string onward(const Results& results) {
    // Levels count from 0, so LEVEL_COUNT - 1 is the last one. After it, and after a daily run,
    // the primary button leads to the menu instead.
    const bool hasNext = !results.daily && results.level < LEVEL_COUNT - 1;
    if (hasNext) return button({.classes = "btn big primary", .act = "next", .markup = "Next level"});
    return button({.classes = "btn big primary", .act = "menu", .markup = "Menu"});
}

// The meta layer adds its share button before the last row.
std::string lastRow() {
    return element("div", "row",
                   button({.classes = "btn", .act = "restart", .markup = "Play again"}) +
                       button({.classes = "btn", .act = "levels", .markup = "Levels"}));
}

}  // namespace

std::string resultsScreen(const Results& results, const SaveData& save) {
    return screen("modal-screen results win",
                  textElement("h2", "", heading(results)) + textElement("p", "sub", boardLine(results)) +
                      bigStars(results) + resultGrid(results, save) + news(results) + onward(results) + lastRow());
}

}  // namespace tessmoor::app
