#pragma once

#include <string>
#include <vector>

#include "fake/fake_page.hpp"
#include "overlay_page.hpp"

namespace tessmoor::platform::fake {

// The page around an overlay, its state set by hand; appended canvases
// become elements of the fake page.
class FakeOverlayPage : public OverlayPage {
public:
    explicit FakeOverlayPage(FakePage& page) : page_(page) {}

    std::vector<std::string> appendedCanvases;
    bool reducedMotion = false;
    bool still = false;

    Image& appendCanvas(std::string_view id) override {
        appendedCanvases.emplace_back(id);
        page_.element(id).parent = "body";
        return page_.canvasNamed(id);
    }
    bool inUse() override { return inUse_; }
    bool prefersReducedMotion() override { return reducedMotion; }
    void onUseChanged(std::function<void()> handler) override { useHandlers_.push_back(std::move(handler)); }
    void setStill(bool isStill) override { still = isStill; }

    // Hides the page, minimises its window or gives the focus to another
    // window (false), or brings it back (true), and tells the handlers.
    void setInUse(bool inUse) {
        inUse_ = inUse;
        for (const auto& handler : useHandlers_) handler();
    }

private:
    FakePage& page_;
    bool inUse_ = true;
    std::vector<std::function<void()>> useHandlers_;
};

}  // namespace tessmoor::platform::fake
