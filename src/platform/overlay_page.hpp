#pragma once

#include <functional>
#include <string_view>

#include "canvas.hpp"

namespace tessmoor::platform {

// What a layer drawn over the whole page needs beyond the Page: its own
// canvas in the body, the page's visibility and the player's motion
// preference.
class OverlayPage {
public:
    virtual ~OverlayPage() = default;
    // Appends a canvas with the id to the body, hidden from assistive
    // technology, with a transparent context; the style sheet places it.
    virtual Image& appendCanvas(std::string_view id) = 0;
    virtual bool hidden() = 0;
    // False where the preference cannot be read.
    virtual bool prefersReducedMotion() = 0;
    // The page becoming visible again.
    virtual void onShown(std::function<void()> handler) = 0;
};

}  // namespace tessmoor::platform
