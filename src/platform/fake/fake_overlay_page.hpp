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
    bool isHidden = false;
    bool reducedMotion = false;

    Image& appendCanvas(std::string_view id) override {
        appendedCanvases.emplace_back(id);
        page_.element(id).parent = "body";
        return page_.canvasNamed(id);
    }
    bool hidden() override { return isHidden; }
    bool prefersReducedMotion() override { return reducedMotion; }
    void onShown(std::function<void()> handler) override { shownHandlers_.push_back(std::move(handler)); }

    // Makes the page visible again and tells the handlers.
    void show() {
        isHidden = false;
        for (const auto& handler : shownHandlers_) handler();
    }

private:
    FakePage& page_;
    std::vector<std::function<void()>> shownHandlers_;
};

}  // namespace tessmoor::platform::fake
