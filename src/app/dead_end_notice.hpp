#pragma once

#include <string>

#include "page.hpp"

namespace tessmoor::app {

// "This board can no longer be cleared." with how many undos bring back one
// that can, and the button that undoes them.
std::string deadEndText(int undos);
std::string rescueButtonText(int undos);

// The notice over a running board that tells the player it has become a
// dead end; it stays until the position changes.
class DeadEndNotice {
public:
    explicit DeadEndNotice(platform::Page& page) : page_(page) {}

    void show(int undos);
    void hide();

private:
    platform::Page& page_;
    int shown_ = 0;  // the undos the notice shows; 0 while hidden
};

}  // namespace tessmoor::app
