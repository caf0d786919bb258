#pragma once

#include "overlay_page.hpp"

namespace tessmoor::platform::web {

class WebOverlayPage : public OverlayPage {
public:
    void appendCanvas(std::string_view id) override;
    bool hidden() override;
    bool prefersReducedMotion() override;
    void onShown(std::function<void()> handler) override;
};

}  // namespace tessmoor::platform::web
