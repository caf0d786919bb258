/*
 * Declares the browser's version of OverlayPage, which keeps the canvases it appends.
 */
#pragma once

#include <memory>
#include <vector>

#include "overlay_page.hpp"
#include "web/web_canvas.hpp"

namespace tessmoor::platform::web {

class WebOverlayPage : public OverlayPage {
public:
    Image& appendCanvas(std::string_view id) override;
    bool inUse() override;
    bool prefersReducedMotion() override;
    void onUseChanged(std::function<void()> handler) override;
    void setStill(bool still) override;

private:
    // Held by pointer, so references returned by appendCanvas stay valid when the vector grows.
    std::vector<std::unique_ptr<WebImage>> canvases_;
};

}  // namespace tessmoor::platform::web
