/*
 * Links browser events to compiled handlers by number. A registering call stores its handler in a
 * table, then passes the new number to a script function that adds the browser listener. When the
 * event fires, the script calls one of the exported functions with that number, and the export
 * looks the handler up and runs it. A number with no entry is ignored, so a late event after
 * forget does no harm. registerWorker stands apart: it stores no handler and hears nothing back.
 */
#include "web/page_events.hpp"

#include <emscripten/emscripten.h>

#include <map>
#include <string>

namespace tessmoor::platform::web::events {

namespace {

// One counter serves all four tables, so a number belongs to one table at most: a click handler
// may get 1 and the next key handler 2, and looking up 2 among the clicks finds nothing.
struct Handlers {
    int nextId = 1;
    std::map<int, std::function<void()>> plain;
    std::map<int, std::function<void(const ActionClick&)>> clicks;
    std::map<int, std::function<void(double, double)>> pointers;
    std::map<int, std::function<bool(const KeyPress&)>> keys;
};

// Built on first use, so a handler may be registered while other static objects are still being
// set up.
Handlers& handlers() {
    static Handlers all;
    return all;
}

template <typename Handler>
int remember(std::map<int, Handler>& table, Handler handler) {
    const int id = handlers().nextId++;
    table.emplace(id, std::move(handler));
    return id;
}

}  // namespace

}  // namespace tessmoor::platform::web::events

using tessmoor::platform::web::events::handlers;

extern "C" {

// A nonzero `once` drops the handler before it runs, so it is already gone if the handler causes
// the same event again.
EMSCRIPTEN_KEEPALIVE void tessmoor_event(int id, int once) {
    auto& plain = handlers().plain;
    const auto found = plain.find(id);
    if (found == plain.end()) return;
    // Runs from a copy, because the entry may be erased below, or by the handler itself through
    // forget.
    const std::function<void()> handler = found->second;
    if (once) plain.erase(found);
    handler();
}

// `word` and `arg` belong to the script, which frees them as soon as this returns. The handler
// runs in place in the table; registering more from inside it is fine, since a map does not move
// its entries.
EMSCRIPTEN_KEEPALIVE void tessmoor_action_click(int id, const char* word, const char* arg, int disabled) {
    const auto found = handlers().clicks.find(id);
    if (found != handlers().clicks.end()) found->second({word, arg, disabled != 0});
}

// A pointer press, or a mouse move, at page coordinates.
EMSCRIPTEN_KEEPALIVE void tessmoor_pointer_at(int id, double x, double y) {
    const auto found = handlers().pointers.find(id);
    if (found != handlers().pointers.end()) found->second(x, y);
}

// A result of 1 makes the script cancel the browser's own action for the key. An unknown number,
// or a handler that returns false, gives 0 and leaves that action alone.
EMSCRIPTEN_KEEPALIVE int tessmoor_key_down(int id, const char* key, int ctrl, int meta, int onControl) {
    const auto found = handlers().keys.find(id);
    return found != handlers().keys.end() && found->second({key, ctrl != 0, meta != 0, onControl != 0}) ? 1 : 0;
}

}  // extern "C"

// clang-format off
// Checking a font makes the browser match fonts, which waits for the next
// task so as not to hold up what the current one shows; a face of the font
// that finishes loading in between still counts as arriving after the call.
EM_JS(void, tessmoor_listen_font, (const char* font, int id), {
    const text = UTF8ToString(font);
    const letters = (name) => name.replace(/[^A-Za-z0-9]/g, "");
    let arrivedSince = false;
    const noteArrivals = (event) => {
        if (event.fontfaces.some((face) => letters(text).includes(letters(face.family)))) arrivedSince = true;
    };
    try {
        // Listening starts before the timeout below, so that no arrival in between is missed.
        // Names are compared by letters and digits alone: "16px 'Open Sans'" becomes
        // "16pxOpenSans", which contains "OpenSans".
        document.fonts.addEventListener('loadingdone', noteArrivals);
    } catch (e) {
        return;
    }
    setTimeout(() => {
        document.fonts.removeEventListener('loadingdone', noteArrivals);
        try {
            // A font that was usable before the call brings no callback; one whose face arrived
            // while the task was waiting does.
            if (document.fonts.check(text)) {
                if (arrivedSince) _tessmoor_event(id, 1);
                return;
            }
            // A load that fails, or that matches no face, ends without a callback.
            document.fonts.load(text).then(
                (faces) => { if (faces.length > 0) _tessmoor_event(id, 1); },
                () => {});
        } catch (e) {
        }
    });
});

// An empty element id listens on the whole document.
EM_JS(void, tessmoor_listen_clicks, (const char* elementId, const char* attribute, int id), {
    const rootId = UTF8ToString(elementId);
    const root = rootId === "" ? document : document.getElementById(rootId);
    if (!root) return;
    const name = UTF8ToString(attribute);
    const selector = '[' + CSS.escape(name) + ']';
    root.addEventListener('click', (event) => {
        const target = event.target instanceof Element ? event.target.closest(selector) : null;
        if (!target || !root.contains(target)) return;
        const disabled = target.disabled === true || target.getAttribute('aria-disabled') === 'true';
        const word = allocateUTF8(target.getAttribute(name) || "");
        const arg = allocateUTF8(target.getAttribute('data-arg') || "");
        try {
            // The target is the nearest carrier of the attribute, so a press on an icon inside a
            // button counts for the button. A disabled target is still reported, with its flag
            // set, and the handler decides.
            _tessmoor_action_click(id, word, arg, disabled ? 1 : 0);
        } finally {
            _free(word);
            _free(arg);
        }
    });
});

// clientX and clientY count from the corner of the viewport, not of the element.
EM_JS(void, tessmoor_listen_pointer, (const char* elementId, int id), {
    const element = document.getElementById(UTF8ToString(elementId));
    if (element) element.addEventListener('pointerdown', (event) => _tessmoor_pointer_at(id, event.clientX, event.clientY));
});

// Being passive, the listener cannot hold up scrolling, and cannot cancel the event either.
EM_JS(void, tessmoor_listen_mouse_moves, (const char* elementId, int id), {
    const element = document.getElementById(UTF8ToString(elementId));
    if (!element) return;
    element.addEventListener('pointermove', (event) => {
        if (event.pointerType === 'mouse') _tessmoor_pointer_at(id, event.clientX, event.clientY);
    }, { passive: true });
});

// A key on a control (a button, a link, a text field) may be the control's own.
EM_JS(void, tessmoor_listen_keys, (int id), {
    const controls = 'button, a[href], input, select, textarea, [contenteditable]';
    window.addEventListener('keydown', (event) => {
        const onControl = event.target instanceof Element && event.target.closest(controls) !== null;
        const key = allocateUTF8(event.key || "");
        try {
            // The answer must come back within this call, since preventDefault has no effect once
            // the event has been dispatched.
            if (_tessmoor_key_down(id, key, event.ctrlKey ? 1 : 0, event.metaKey ? 1 : 0, onControl ? 1 : 0))
                event.preventDefault();
        } finally {
            _free(key);
        }
    });
});

// Capturing on the window sees the event before the elements below can stop it. A single tap can
// call the handler twice, for pointerdown and for touchend.
EM_JS(void, tessmoor_listen_any_input, (int id), {
    for (const type of ['pointerdown', 'keydown', 'touchend'])
        window.addEventListener(type, () => _tessmoor_event(id, 0), { capture: true, passive: true });
});

// Leaving the page can raise both events, so the handler must bear being called twice in a row.
EM_JS(void, tessmoor_listen_hidden, (int id), {
    document.addEventListener('visibilitychange', () => {
        if (document.visibilityState === 'hidden') _tessmoor_event(id, 0);
    });
    window.addEventListener('pagehide', () => _tessmoor_event(id, 0));
});

// Registration waits for the load event, to keep the worker's download out of the way of the
// page's own. After that event has passed it would not come again, hence the check of readyState.
EM_JS(void, tessmoor_register_worker, (const char* script), {
    if (!('serviceWorker' in navigator)) return;
    const path = UTF8ToString(script);
    const register = () => navigator.serviceWorker.register(path).catch(() => {});
    if (document.readyState === 'complete') register();
    else window.addEventListener('load', register, { once: true });
});
// clang-format on

namespace tessmoor::platform::web::events {

// The temporary string gives the script a terminated copy that lives until the call returns; the
// script reads it before it starts to wait.
void whenFontLoaded(std::string_view font, std::function<void()> then) {
    tessmoor_listen_font(std::string(font).c_str(), remember(handlers().plain, std::move(then)));
}

// The element must exist by now, or no listener is added. What is inside it may be replaced later,
// because the listener sits on the element itself.
void onActionClick(std::string_view elementId, std::function<void(const ActionClick&)> handler) {
    tessmoor_listen_clicks(std::string(elementId).c_str(), "data-act", remember(handlers().clicks, std::move(handler)));
}

void onAttributeClick(std::string_view attribute, std::function<void(const ActionClick&)> handler) {
    tessmoor_listen_clicks("", std::string(attribute).c_str(), remember(handlers().clicks, std::move(handler)));
}

void onPointerDown(std::string_view elementId, std::function<void(double, double)> handler) {
    tessmoor_listen_pointer(std::string(elementId).c_str(), remember(handlers().pointers, std::move(handler)));
}

void onMouseMove(std::string_view elementId, std::function<void(double, double)> handler) {
    tessmoor_listen_mouse_moves(std::string(elementId).c_str(), remember(handlers().pointers, std::move(handler)));
}

void onKeyDown(std::function<bool(const KeyPress&)> handler) {
    tessmoor_listen_keys(remember(handlers().keys, std::move(handler)));
}

void onAnyInput(std::function<void()> handler) {
    tessmoor_listen_any_input(remember(handlers().plain, std::move(handler)));
}

void onHidden(std::function<void()> handler) { tessmoor_listen_hidden(remember(handlers().plain, std::move(handler))); }

void registerWorker(std::string_view script) { tessmoor_register_worker(std::string(script).c_str()); }

int keep(std::function<void()> handler) { return remember(handlers().plain, std::move(handler)); }

// Reaches the plain handlers alone; the number of a click, pointer or key handler is left
// untouched.
void forget(int id) { handlers().plain.erase(id); }

}  // namespace tessmoor::platform::web::events
