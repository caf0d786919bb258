#include "web/web_outside.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "web/pending_calls.hpp"

namespace tessmoor::platform::web {

namespace {

// Openings and clipboard writes waiting for the browser.
PendingCalls<bool>& waiting() {
    static PendingCalls<bool> calls;
    return calls;
}

}  // namespace

}  // namespace tessmoor::platform::web

extern "C" {

EMSCRIPTEN_KEEPALIVE void tessmoor_outside_settled(int id, int done) {
    tessmoor::platform::web::waiting().answer(id, done != 0);
}

}  // extern "C"

// clang-format off
// Without the desktop program's bridge (in a browser) the opening fails at
// once, before this returns.
EM_JS(void, tessmoor_open_url, (const char* address, int id), {
    const url = UTF8ToString(address);
    const bridge = window.__TESSMOOR__;
    if (!bridge || typeof bridge.invoke !== 'function') {
        _tessmoor_outside_settled(id, 0);
        return;
    }
    let opening;
    try {
        opening = Promise.resolve(bridge.invoke('openUrl', {url}));
    } catch (e) {
        opening = Promise.reject(e);
    }
    opening.then(() => _tessmoor_outside_settled(id, 1), () => _tessmoor_outside_settled(id, 0));
});

// An address the browser cannot parse leaves the page where it is.
EM_JS(void, tessmoor_navigate, (const char* address), {
    try {
        location.href = UTF8ToString(address);
    } catch (e) {
    }
});

EM_JS(void, tessmoor_copy_text, (const char* text, int id), {
    const copied = UTF8ToString(text);
    let writing;
    try {
        writing = Promise.resolve(navigator.clipboard.writeText(copied));
    } catch (e) {
        writing = Promise.reject(e);
    }
    writing.then(() => _tessmoor_outside_settled(id, 1), () => _tessmoor_outside_settled(id, 0));
});
// clang-format on

namespace tessmoor::platform::web {

void WebOutside::openUrl(std::string_view url, std::function<void()> failed) {
    const int id = waiting().wait([failed = std::move(failed)](bool opened) {
        if (!opened && failed) failed();
    });
    tessmoor_open_url(std::string(url).c_str(), id);
}

void WebOutside::navigate(std::string_view url) { tessmoor_navigate(std::string(url).c_str()); }

void WebOutside::copyText(std::string_view text, std::function<void(bool copied)> done) {
    tessmoor_copy_text(std::string(text).c_str(), waiting().wait(std::move(done)));
}

}  // namespace tessmoor::platform::web
