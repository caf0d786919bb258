#include "web/web_outside.hpp"

#include <emscripten/emscripten.h>

#include <map>
#include <string>

namespace tessmoor::platform::web {

namespace {

struct Openings {
    int nextId = 1;
    std::map<int, std::function<void()>> failed;
};

Openings& openings() {
    static Openings all;
    return all;
}

// Ends an opening, once; a refusal calls its `failed`.
void settleOpening(int id, bool refused) {
    auto& waiting = openings().failed;
    const auto found = waiting.find(id);
    if (found == waiting.end()) return;
    const std::function<void()> failed = std::move(found->second);
    waiting.erase(found);
    if (refused && failed) failed();
}

}  // namespace

}  // namespace tessmoor::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessmoor_open_url_settled(int id, int refused) {
    tessmoor::platform::web::settleOpening(id, refused != 0);
}

}  // extern "C"

// clang-format off
// Without the desktop program's bridge (in a browser) the opening fails at
// once, before this returns.
EM_JS(void, tessmoor_open_url, (const char* address, int id), {
    const url = UTF8ToString(address);
    const bridge = window.__TESSMOOR__;
    if (!bridge || typeof bridge.invoke !== 'function') {
        _tessmoor_open_url_settled(id, 1);
        return;
    }
    let opening;
    try {
        opening = Promise.resolve(bridge.invoke('openUrl', {url}));
    } catch (e) {
        opening = Promise.reject(e);
    }
    opening.then(() => _tessmoor_open_url_settled(id, 0), () => _tessmoor_open_url_settled(id, 1));
});

// An address the browser cannot parse leaves the page where it is.
EM_JS(void, tessmoor_navigate, (const char* address), {
    try {
        location.href = UTF8ToString(address);
    } catch (e) {
    }
});

EM_JS(void, tessmoor_copy_text, (const char* text), {
    const copied = UTF8ToString(text);
    try {
        const clipboard = navigator.clipboard;
        if (clipboard && typeof clipboard.writeText === 'function')
            Promise.resolve(clipboard.writeText(copied)).catch(() => {});
    } catch (e) {
    }
});
// clang-format on

namespace tessmoor::platform::web {

void WebOutside::openUrl(std::string_view url, std::function<void()> failed) {
    const int id = openings().nextId++;
    openings().failed.emplace(id, std::move(failed));
    tessmoor_open_url(std::string(url).c_str(), id);
}

void WebOutside::navigate(std::string_view url) { tessmoor_navigate(std::string(url).c_str()); }

void WebOutside::copyText(std::string_view text) { tessmoor_copy_text(std::string(text).c_str()); }

}  // namespace tessmoor::platform::web
