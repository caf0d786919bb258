#pragma once

#include <string>

#include "page.hpp"

namespace tessmoor::app {

// "This board can no longer be cleared." with how many undos bring back one
// that can, and the button that undoes them.
std::string deadEndText(int undos);
std::string rescueButtonText(int undos);

// The notice over a running board that tells the player it has become a
// dead end; it stays until the position changes. The board keeps clear of
// it: showing, changing and hiding it say whether it changed.
class DeadEndNotice {
public:
    explicit DeadEndNotice(platform::Page& page) : page_(page) {}

    bool show(int undos);
    bool hide();
    // Where the notice ends, from the top of the window; 0 while hidden.
    double bottom() const;

private:
    platform::Page& page_;
    int shown_ = 0;  // the undos the notice shows; 0 while hidden
};

}  // namespace tessmoor::app
