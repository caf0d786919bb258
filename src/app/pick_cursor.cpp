/*
 * Mirrors whether a tile can be picked as a class on the board element, which must start without
 * it because pickable_ starts false.
 */
#include "pick_cursor.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* BOARD_ID = "game";
constexpr const char* PICKABLE_CLASS = "pick";

}  // namespace

void PickCursor::show(bool pickable) {
    if (pickable == pickable_) return;
    pickable_ = pickable;
    if (pickable)
        page_.addClass(BOARD_ID, PICKABLE_CLASS);
    else
        page_.removeClass(BOARD_ID, PICKABLE_CLASS);
}

}  // namespace tessmoor::app
