/*
 * Serves canvases laid over the page and tells the game whether the page is being used. Canvases
 * are created in the body and owned by the WebOverlayPage that asked for them. Use handlers sit in
 * one static list, which the script's focus and visibility listeners run through an exported
 * function.
 */
#include "web/web_overlay_page.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <string>
#include <vector>

namespace tessmoor::platform::web {

namespace {

// Static because the exported function has no object to go by, so all WebOverlayPage objects share
// the list.
std::vector<std::function<void()>>& useHandlers() {
    static std::vector<std::function<void()>> handlers;
    return handlers;
}

}  // namespace

}  // namespace tessmoor::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessmoor_page_use_changed() {
    for (const auto& handler : tessmoor::platform::web::useHandlers()) handler();
}

}  // extern "C"

// clang-format off
EM_JS(emscripten::EM_VAL, tessmoor_append_canvas, (const char* id), {
    const canvas = document.createElement('canvas');
    canvas.id = UTF8ToString(id);
    canvas.setAttribute('aria-hidden', 'true');
    document.body.appendChild(canvas);
    return Emval.toHandle(canvas);
});

// Both must hold: a page that is visible beside a focused window is not in use.
EM_JS(int, tessmoor_page_in_use, (), { return document.visibilityState === 'visible' && document.hasFocus() ? 1 : 0; });

EM_JS(int, tessmoor_reduced_motion, (), {
    try {
        return window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0;
    } catch (e) {
        // If the question cannot be asked, motion stays on.
        return 0;
    }
});

// One switch of tabs can fire more than one of these events. Handlers get no state and may be
// called without a change.
EM_JS(void, tessmoor_listen_use, (), {
    const changed = () => _tessmoor_page_use_changed();
    document.addEventListener('visibilitychange', changed);
    window.addEventListener('focus', changed);
    window.addEventListener('blur', changed);
});
// The style sheet holds every animation of a still page.
EM_JS(void, tessmoor_set_still, (int still), { document.documentElement.classList.toggle('still', still !== 0); });
// clang-format on

namespace tessmoor::platform::web {

Image& WebOverlayPage::appendCanvas(std::string_view id) {
    const emscripten::val element = emscripten::val::take_ownership(tessmoor_append_canvas(std::string(id).c_str()));
    canvases_.push_back(std::make_unique<WebImage>(element, false));
    return *canvases_.back();
}

bool WebOverlayPage::inUse() { return tessmoor_page_in_use() != 0; }

bool WebOverlayPage::prefersReducedMotion() { return tessmoor_reduced_motion() != 0; }

void WebOverlayPage::onUseChanged(std::function<void()> handler) {
    // The script listeners are added with the first handler only; adding them again would run the
    // whole list twice for each event.
    if (useHandlers().empty()) tessmoor_listen_use();
    useHandlers().push_back(std::move(handler));
}

void WebOverlayPage::setStill(bool still) { tessmoor_set_still(still ? 1 : 0); }

}  // namespace tessmoor::platform::web
