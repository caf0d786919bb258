#pragma once

#include "page.hpp"

namespace tessmoor::app {

// What the mouse pointer looks like over the board: a hand over a tile that
// can be picked, the page's own arrow anywhere else. It writes to the page
// only when the look changes, so a mouse moving over the board costs a hit
// test and no more.
class PickCursor {
public:
    explicit PickCursor(platform::Page& page) : page_(page) {}

    void show(bool pickable);

private:
    platform::Page& page_;
    bool pickable_ = false;
};

}  // namespace tessmoor::app
