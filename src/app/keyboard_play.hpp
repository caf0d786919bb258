#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "board.hpp"
#include "board_view.hpp"
#include "focus_move.hpp"
#include "page.hpp"

namespace tessmoor::app {

// What keyboard play does besides moving the focus.
struct KeyboardHands {
    std::function<void(Board&, const Tile&)> press;  // as a pointer press on the tile
    std::function<void(std::string_view)> announce;
};

// Playing a board from the keyboard: the arrow keys move the view's focus
// ring among the free tiles and say where it went; Enter or Space presses
// the focused tile, unless a button has the keyboard (then the key is the
// button's).
class KeyboardPlay {
public:
    KeyboardPlay(view::BoardView& view, KeyboardHands hands) : view_(view), hands_(std::move(hands)) {}

    // Handles the key for a board in play; false when the key is not one
    // this takes.
    bool onKey(Board& board, const platform::KeyPress& key);

private:
    bool move(FocusDirection direction);
    bool pressFocused(Board& board);
    std::vector<FocusSpot> freeSpots(const Tile* leaving);

    view::BoardView& view_;
    KeyboardHands hands_;
};

}  // namespace tessmoor::app
