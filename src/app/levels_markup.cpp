/*
 * Builds the level chooser as one string: a top bar, the chapter tabs, the shown chapter's title
 * and a grid with one button per level. The save's stars decide, through levelOpen, which tabs and
 * cells can be pressed, and each button carries its action word and index as its argument.
 * Chapters and levels count from 0 in code and arguments, from 1 in the text the player sees.
 */
#include <algorithm>

#include "level_difficulty.hpp"
#include "markup_parts.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

// The highest index into CHAPTERS, which bounds both the tab loop and the clamp in levelsScreen.
constexpr int LAST_CHAPTER = static_cast<int>(CHAPTERS.size()) - 1;

// A padlock: the shackle's arch over the body.
constexpr std::string_view LOCK_ICON =
    "<svg class=\"lock\" viewBox=\"0 0 12 14\" aria-hidden=\"true\">"
    "<path d=\"M3.5 7V4.5a2.5 2.5 0 0 1 5 0V7\" fill=\"none\" stroke=\"currentColor\" stroke-width=\"1.6\"/>"
    "<rect x=\"1\" y=\"6\" width=\"10\" height=\"8\" rx=\"2\" fill=\"currentColor\"/></svg>";

// Also gives the end of a chapter's range: firstLevel(chapter + 1) is one past its last level.
int firstLevel(int chapter) { return chapter * LEVELS_PER_CHAPTER; }

// A tab can be pressed once its chapter's first level is open. It shows only the chapter's number,
// so the chapter's name goes into the label.
std::string chapterTabs(const SaveData& save, int shown) {
    std::string tabs;
    for (int chapter = 0; chapter <= LAST_CHAPTER; ++chapter) {
        tabs += button({.classes = chapter == shown ? "tab on" : "tab",
                        .act = "levels",
                        .arg = std::to_string(chapter),
                        .markup = std::to_string(chapter + 1),
                        .disabled = !levelOpen(save.stars, firstLevel(chapter)),
                        .label = CHAPTERS[static_cast<std::size_t>(chapter)]});
    }
    return element("div", "tabs", tabs);
}

// The two marks are independent: a level with stars that is not open gets both "done" and
// "locked".
std::string cellClasses(bool open, int stars) {
    std::string classes = "lv";
    if (stars > 0) classes += " done";
    if (!open) classes += " locked";
    return classes;
}

std::string_view levelDifficulty(int level) {
    // The index is not checked, so the level must have an entry in LEVEL_CLEAN_CLEARS.
    return difficultyName(LEVEL_CLEAN_CLEARS[static_cast<std::size_t>(level)]);
}

// What a screen reader calls the cell, which shows its stars as pictures.
std::string cellLabel(int level, bool open, int stars) {
    // Level 4 with one star reads "Level 5, 1 star, " and then the difficulty; while locked it
    // reads "Level 5, locked, " and the difficulty.
    std::string name = "Level " + std::to_string(level + 1);
    if (!open)
        name += ", locked";
    else
        name += ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
    return name + ", " + std::string(levelDifficulty(level));
}

std::string levelCell(const SaveData& save, int level) {
    const bool open = levelOpen(save.stars, level);
    // A level missing from the save counts as having 0 stars.
    const auto entry = save.stars.find(level);
    const int stars = entry == save.stars.end() ? 0 : entry->second;
    return button({.classes = cellClasses(open, stars),
                   .act = "play",
                   .arg = std::to_string(level),
                   .markup = element("b", "", std::to_string(level + 1)) +
                             (open ? element("span", "stars", starRow(stars, "st sm")) : std::string(LOCK_ICON)) +
                             textElement("small", "diff", levelDifficulty(level)),
                   .disabled = !open,
                   .label = cellLabel(level, open, stars)});
}

std::string levelGrid(const SaveData& save, int chapter) {
    std::string cells;
    for (int level = firstLevel(chapter); level < firstLevel(chapter + 1); ++level) cells += levelCell(save, level);
    return element("div", "lv-grid", cells);
}

}  // namespace

std::string levelsScreen(const SaveData& save, int chapter) {
    // Clamping keeps the CHAPTERS lookup below in range: chapter -1 shows the first chapter, and
    // one past the end shows the last.
    const int shown = std::clamp(chapter, 0, LAST_CHAPTER);
    return screen("panel-screen", topbar(backButton() + starPill(save)) + chapterTabs(save, shown) +
                                      textElement("h1", "", CHAPTERS[static_cast<std::size_t>(shown)]) +
                                      "<p class=\"sub\">Clear a board to open the next. "
                                      "Clear it fast without shuffling for 3 stars.</p>" +
                                      levelGrid(save, shown));
}

}  // namespace tessmoor::app
