#pragma once

#include <string>

#include "board.hpp"
#include "page.hpp"

namespace tessmoor::app {

// The heads-up display over a running board: level and layout names, the
// clock, tiles and pairs left, and the state of Undo and Shuffle. Its
// updates write to the page only when something they show has changed.
class Hud {
public:
    explicit Hud(platform::Page& page) : page_(page) {}

    void show(const Board& board);
    void hide();
    void update(const Board& board, double target);
    // Makes the Shuffle button pulse, or stop.
    void inviteShuffle(bool invited);

private:
    platform::Page& page_;
    std::string lastKey_;
};

}  // namespace tessmoor::app
