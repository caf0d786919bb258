/*
 * Builds the main menu from a MenuModel and picks the level its play button offers. The model
 * brings the saved run's label, today's day and the match count as ready text, so nothing here
 * reads the store or the clock. An empty saved label removes the Continue button and makes the
 * play button the primary one. The daily button and the stats line follow the save's progress.
 */
#include "markup_parts.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

// The stats line's upper bound, reached when each level has all its stars.
constexpr int MAX_STARS = LEVEL_COUNT * STARS_PER_LEVEL;

std::string brandLine(const std::string& makerSite) {
    // The address is escaped because it sits inside a quoted attribute, where a bare quote would
    // end it. With noopener the new tab gets no window.opener back to the game.
    return "<a class=\"brand\" href=\"" + escapeText(makerSite) +
           "\" target=\"_blank\" rel=\"noopener noreferrer\">"
           "<img src=\"./pelmora-mark.svg\" width=\"36\" height=\"17\" alt=\"\">"
           "a <b>pelmora</b> game · by harbrook</a>";
}

std::string logo() {
    return "<h1 class=\"logo\">tessmoor</h1>"
           "<p class=\"subtitle\">Mahjong</p>"
           "<p class=\"tag\">Match the tiles. Clear the board.</p>"
           "<div class=\"tile-stage\" aria-hidden=\"true\">"
           "<div class=\"mt\">●</div><div class=\"mt\">E</div><div class=\"mt\">7</div>"
           "</div>";
}

std::string continueButton(const std::string& saved) {
    // Adding an empty string leaves no trace in the column, so mainColumn needs no case for a
    // missing run.
    if (saved.empty()) return "";
    return button({.classes = "btn big primary", .act = "resume-saved", .markup = labelOver("Continue", saved)});
}

// Beside a saved run the level is the second choice and takes the plain form.
std::string playButton(int next, bool hasSaved) {
    // The label counts from 1 while the argument keeps the index: next 4 shows "Level 5" and sends
    // "4".
    const std::string number = std::to_string(next + 1);
    if (hasSaved)
        return button({.classes = "btn", .act = "play", .arg = std::to_string(next), .markup = "Level " + number});
    return button({.classes = "btn big primary",
                   .act = "play",
                   .arg = std::to_string(next),
                   .markup = labelOver("Play level " + number, levelDef(next).layout->name)});
}

// The order matters: a puzzle cleared today says so whatever the streak. Otherwise a streak of 4
// gives "4 day streak", and a streak of 0 gives "New every day".
std::string dailyNote(const DailyProgress& daily, bool doneToday) {
    if (doneToday) return "Done today ✓";
    if (daily.streak > 0) return std::to_string(daily.streak) + " day streak";
    return "New every day";
}

std::string dailyButton(const DailyProgress& daily, const std::string& today) {
    // This is a plain text comparison, so today must be written in the same form as the day kept
    // in daily.last.
    const bool doneToday = daily.last == today;
    return button({.classes = doneToday ? "btn daily done" : "btn daily",
                   .act = "daily",
                   .markup = labelOver("Daily puzzle", dailyNote(daily, doneToday))});
}

std::string smallGhostButtons() {
    return element("div", "menu-grid3",
                   button({.classes = "btn small ghost", .act = "how", .markup = "How to play"}) +
                       button({.classes = "btn small ghost", .act = "themes", .markup = "Themes"}) +
                       button({.classes = "btn small ghost", .act = "settings", .markup = "Settings"}));
}

std::string statsLine(const MenuModel& model) {
    return textElement("p", "stats",
                       "Stars " + std::to_string(starTotal(model.save.stars)) + " / " + std::to_string(MAX_STARS) +
                           " · " + std::to_string(model.save.won) + " boards cleared · " + model.groupedMatches +
                           " pairs matched");
}

std::string mainColumn(const MenuModel& model) {
    const int next = nextLevel(model.save);
    // The metaBar goes in unescaped and must already be markup, whereas the saved label is escaped
    // by labelOver.
    return element("div", "menu-main",
                   logo() + model.metaBar + continueButton(model.saved) + playButton(next, !model.saved.empty()) +
                       element("div", "menu-grid",
                               button({.classes = "btn", .act = "levels", .markup = "Levels"}) +
                                   dailyButton(model.save.daily, model.today)) +
                       smallGhostButtons() + statsLine(model));
}

}  // namespace

// Takes the first level in order without a star, so a gap comes before later progress: with stars
// on levels 0, 1 and 3 it returns 2. An entry of 0 stars counts as not cleared.
int nextLevel(const SaveData& save) {
    for (int level = 0; level < LEVEL_COUNT; ++level) {
        const auto entry = save.stars.find(level);
        if (entry == save.stars.end() || entry->second <= 0) return level;
    }
    // With stars on every level, the last one is offered again, which keeps the result a valid
    // index.
    return LEVEL_COUNT - 1;
}

std::string menuScreen(const MenuModel& model) {
    return screen("menu", topbar(brandLine(model.makerSite) + starPill(model.save)) + mainColumn(model) +
                              "<p class=\"promise\">Free to play. Fair to play. No ads, ever.</p>");
}

}  // namespace tessmoor::app
