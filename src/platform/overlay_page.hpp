#pragma once

#include <functional>
#include <string_view>

#include "canvas.hpp"

namespace tessmoor::platform {

// What a layer drawn over the whole page needs beyond the Page: its own
// canvas in the body, whether the player has the page in front of them and
// the player's motion preference.
class OverlayPage {
public:
    virtual ~OverlayPage() = default;
    // Appends a canvas with the id to the body, hidden from assistive
    // technology, with a transparent context; the style sheet places it.
    virtual Image& appendCanvas(std::string_view id) = 0;
    // The page is shown (not hidden, its window neither minimised nor
    // unmapped) and its window has the focus.
    virtual bool inUse() = 0;
    // False where the preference cannot be read.
    virtual bool prefersReducedMotion() = 0;
    // The page being shown or hidden, its window gaining or losing the focus.
    virtual void onUseChanged(std::function<void()> handler) = 0;
    // Holds the style sheet's animations where they are, or lets them run.
    virtual void setStill(bool still) = 0;
};

}  // namespace tessmoor::platform
