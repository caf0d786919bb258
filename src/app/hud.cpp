/*
 * Writes a board's clock, counts and names into the page. GameFlow calls show for a new board and
 * update after its moves, and the frame loop calls update as well, so update returns early while
 * nothing it shows has changed.
 */
#include "hud.hpp"

#include <cmath>

#include "daily.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* HUD_ID = "hud";

}  // namespace

void Hud::show(const Board& board) {
    page_.removeClass(HUD_ID, "hidden");
    // Without this a new board whose numbers equal the last ones would not be written.
    lastKey_.clear();
    page_.setText("lvl-name", isDaily(board) ? "Daily puzzle" : "Level " + std::to_string(board.level + 1));
    page_.setText("layout-name", board.layout->name);
}

void Hud::hide() { page_.addClass(HUD_ID, "hidden"); }

void Hud::update(const Board& board, double target) {
    const long long left = static_cast<long long>(
        std::count_if(board.tiles().begin(), board.tiles().end(), [](const Tile& t) { return !t.gone; }));
    const int pairs = board.movesLeft();
    // At 83.7 seconds with 140 tiles, 6 pairs and 2 moves the key is 83|140|6|2. The history size
    // is there for the Undo button.
    std::string key = std::to_string(static_cast<long long>(std::floor(board.time()))) + "|" + std::to_string(left) +
                      "|" + std::to_string(pairs) + "|" + std::to_string(board.hist().size());
    if (key == lastKey_) return;
    lastKey_ = std::move(key);
    page_.setText("time", formatClock(board.time()));
    if (!isDaily(board) && board.time() > target)
        page_.addClass("time", "over");
    else
        page_.removeClass("time", "over");
    page_.setText("left", std::to_string(left));
    page_.setText("pairs", std::to_string(pairs));
    page_.setDisabled("undo-btn", board.hist().empty());
}

void Hud::inviteShuffle(bool invited) {
    if (invited)
        page_.addClass("shuffle-btn", "pulse");
    else
        page_.removeClass("shuffle-btn", "pulse");
}

}  // namespace tessmoor::app
