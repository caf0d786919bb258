#pragma once

#include <string>
#include <string_view>

#include "save_data.hpp"

namespace tessmoor::app {

// The page's markup for the screens, built as text. Every text that comes
// from data passes through markup::escapeText; action words go in data-act
// and their arguments in data-arg.

// "m:ss": whole minutes (not capped), then the seconds as two digits.
std::string formatClock(double seconds);

// The lowest level without a star, or 59 when every level has one.
int nextLevel(const SaveData& save);

struct MenuModel {
    const SaveData& save;
    std::string saved;           // the saved-run label, "" for none
    std::string today;           // local date text
    std::string metaBar;         // markup of the meta layer's bar, "" for none (trusted)
    std::string makerSite;       // address of the maker's web site
    std::string groupedMatches;  // save.matches with the player's digit grouping
};

std::string menuScreen(const MenuModel& model);
std::string levelsScreen(const SaveData& save, int chapter);
// The names of the looks worn over the chosen theme, as "Aurora tile set";
// "" where the theme shows its own.
struct WornLooks {
    std::string tiles;
    std::string table;
};

std::string themesScreen(const SaveData& save, const WornLooks& worn = {});
std::string howScreen();
std::string settingsScreen(const SaveData& save);
std::string pauseScreen();
// The question asked before a run with moves in it is thrown away.
std::string leaveQuestion();

// What a cleared board hands the results screen.
struct Results {
    int stars;
    double time;
    int level;  // -1 for a daily board
    bool daily;
    bool best;
    int target;
    std::string newTheme;
};

std::string resultsScreen(const Results& results, const SaveData& save);

// The id the reset button carries, so its text can change on the first tap.
inline constexpr const char* RESET_BUTTON_ID = "reset-btn";
inline constexpr const char* RESET_ARMED_TEXT = "Tap again to erase everything";

}  // namespace tessmoor::app
