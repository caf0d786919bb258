#include "keyboard_play.hpp"

#include <array>
#include <optional>

#include "announcements.hpp"

namespace tessmoor::app {

namespace {

struct ArrowKey {
    std::string_view key;
    FocusDirection direction;
};

constexpr std::array<ArrowKey, 4> ARROW_KEYS = {{
    {"ArrowLeft", FocusDirection::Left},
    {"ArrowRight", FocusDirection::Right},
    {"ArrowUp", FocusDirection::Up},
    {"ArrowDown", FocusDirection::Down},
}};

bool isPressKey(std::string_view key) { return key == "Enter" || key == " " || key == "Spacebar"; }

}  // namespace

bool KeyboardPlay::onKey(Board& board, const platform::KeyPress& key) {
    if (key.ctrl || key.meta) return false;
    for (const ArrowKey& arrow : ARROW_KEYS)
        if (arrow.key == key.key) return move(arrow.direction);
    if (isPressKey(key.key) && !key.onControl) return pressFocused(board);
    return false;
}

// Without a focus the first arrow goes to the free tile nearest the top
// left corner; after the focused tile went, to the free tile nearest where
// it was. A step that finds nothing that way keeps the focus where it is.
bool KeyboardPlay::move(FocusDirection direction) {
    const Tile* focused = view_.state().focused;
    const std::vector<FocusSpot> spots = freeSpots(focused);
    std::optional<int> target;
    if (!focused) {
        target = nearestSpot(spots, 0, 0);
    } else {
        const view::Point from = view_.faceCentre(*focused);
        target = focused->gone ? nearestSpot(spots, from.x, from.y) : focusStep(spots, from.x, from.y, direction);
    }
    if (!target) return true;
    const Tile& tile = view_.state().b->tile(*target);
    view_.focus(&tile);
    hands_.announce(focusAnnouncement(tile.kind, true));
    return true;
}

// The free tiles, apart from the one the focus leaves.
std::vector<FocusSpot> KeyboardPlay::freeSpots(const Tile* leaving) {
    std::vector<FocusSpot> spots;
    for (const Tile* tile : view_.order()) {
        if (tile == leaving || !view_.isFree(*tile)) continue;
        const view::Point centre = view_.faceCentre(*tile);
        spots.push_back({tile->id, centre.x, centre.y, tile->z});
    }
    return spots;
}

// A focused tile blocked since the focus came (an undo put a tile over it)
// shakes as under a pointer, and says so.
bool KeyboardPlay::pressFocused(Board& board) {
    const Tile* focused = view_.state().focused;
    if (!focused || focused->gone) return false;
    const bool free = board.free(*focused);
    hands_.press(board, *focused);
    if (!free) hands_.announce(focusAnnouncement(focused->kind, false));
    return true;
}

}  // namespace tessmoor::app
