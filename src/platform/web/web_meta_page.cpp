/*
 * Gives C++ code its hold on the page's DOM: it adds markup, reads fields, listens on the document
 * and finishes elements that were added to the page. A C++ handler is stored in one table and its
 * id goes to a script listener, which calls tessmoor_meta_event with that id when something
 * happens. The passes over new elements run the other way: a script function collects the unmarked
 * elements, marks them and returns an array, and C++ walks it. The marks are what keep a repeated
 * pass from treating an element twice.
 */
#include "web/web_meta_page.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <map>
#include <string>

#include "web/page_events.hpp"
#include "web/web_canvas.hpp"

namespace tessmoor::platform::web {

namespace {

// Entries stay as long as the page does, since the listeners and the observer that hold their ids
// are not removed either.
struct MetaHandlers {
    int nextId = 1;
    std::map<int, std::function<void()>> plain;
};

MetaHandlers& metaHandlers() {
    static MetaHandlers all;
    return all;
}

// Returns the id that a script listener passes back to tessmoor_meta_event.
int rememberMeta(std::function<void()> handler) {
    const int id = metaHandlers().nextId++;
    metaHandlers().plain.emplace(id, std::move(handler));
    return id;
}

}  // namespace

}  // namespace tessmoor::platform::web

extern "C" {

// An unknown id is ignored. The stored function is called without a check, so only non-empty
// handlers may be registered.
EMSCRIPTEN_KEEPALIVE void tessmoor_meta_event(int id) {
    const auto& plain = tessmoor::platform::web::metaHandlers().plain;
    const auto found = plain.find(id);
    if (found == plain.end()) return;
    // A copy, so that a handler registering another cannot pull it away.
    const std::function<void()> handler = found->second;
    handler();
}

}  // extern "C"

// clang-format off
EM_JS(void, tessmoor_meta_append_to_body, (const char* markup), {
    document.body.insertAdjacentHTML('beforeend', UTF8ToString(markup));
});

EM_JS(void, tessmoor_meta_set_body_attribute, (const char* name, const char* value), {
    document.body.setAttribute(UTF8ToString(name), UTF8ToString(value));
});

// The text becomes a global variable of the page's scripts, and a later call with the same name
// replaces it.
EM_JS(void, tessmoor_meta_publish_text, (const char* name, const char* value), {
    window[UTF8ToString(name)] = UTF8ToString(value);
});

// The typed text, or null without the field.
EM_JS(emscripten::EM_VAL, tessmoor_meta_field_value, (const char* id), {
    const field = document.getElementById(UTF8ToString(id));
    return Emval.toHandle(field && typeof field.value === 'string' ? field.value : null);
});

// Replaces whatever the user had selected. Without the element it returns 0 before touching the
// selection.
EM_JS(int, tessmoor_meta_select_text, (const char* id), {
    const element = document.getElementById(UTF8ToString(id));
    if (!element) return 0;
    const range = document.createRange();
    range.selectNodeContents(element);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    return 1;
});

// The strict comparison makes a browser without this property count as not automated.
EM_JS(int, tessmoor_meta_automated, (), { return navigator.webdriver === true ? 1 : 0; });

// Set on the root element, so the whole page inherits a custom property. The name is used as given
// and must include its leading dashes.
EM_JS(void, tessmoor_meta_set_page_variable, (const char* name, const char* value), {
    document.documentElement.style.setProperty(UTF8ToString(name), UTF8ToString(value));
});

// Listens on the document so that the element may come and go.
EM_JS(void, tessmoor_meta_listen_backdrop, (const char* elementId, int id), {
    const wanted = UTF8ToString(elementId);
    document.addEventListener('click', (event) => {
        if (event.target instanceof Element && event.target.id === wanted) _tessmoor_meta_event(id);
    });
});

// In the capture phase on the document, ahead of the game's key listener on
// the window (bubble phase), which the stopped key then never reaches.
EM_JS(void, tessmoor_meta_keep_field_keys, (const char* elementId, int id), {
    const wanted = UTF8ToString(elementId);
    document.addEventListener('keydown', (event) => {
        const field = event.target;
        if (!(field instanceof Element) || !field.matches('input, textarea')) return;
        const root = document.getElementById(wanted);
        if (!root || !root.contains(field)) return;
        event.stopPropagation();
        // Enter that confirms a composition (an input method) is not a submit.
        if (event.key !== 'Enter' || event.isComposing) return;
        event.preventDefault();
        _tessmoor_meta_event(id);
    }, true);
});

// A click chooses the tab, which rebuilds the panel: the keyboard goes to
// the new tab of the same id. The keys go no further than the tab list.
EM_JS(void, tessmoor_meta_keep_tab_keys, (const char* elementId), {
    const wanted = UTF8ToString(elementId);
    const moves = {
        ArrowLeft: (at, count) => (at + count - 1) % count,
        ArrowRight: (at, count) => (at + 1) % count,
        Home: () => 0,
        End: (at, count) => count - 1,
    };
    document.addEventListener('keydown', (event) => {
        const tab = event.target;
        const move = moves[event.key];
        if (!move || event.altKey || event.ctrlKey || event.metaKey) return;
        if (!(tab instanceof Element) || tab.getAttribute('role') !== 'tab') return;
        const list = tab.closest('[role="tablist"]');
        const root = document.getElementById(wanted);
        if (!list || !root || !root.contains(list)) return;
        event.preventDefault();
        event.stopPropagation();
        const tabs = Array.from(list.querySelectorAll('[role="tab"]'));
        const chosen = tabs[move(tabs.indexOf(tab), tabs.length)];
        chosen.click();
        const rebuilt = document.getElementById(chosen.id);
        if (rebuilt) rebuilt.focus();
    }, true);
});

// One call per batch of changes. Batches that follow each other within one
// task come from changes made while handling earlier ones; past a few, the
// next call waits for a later task, so a handler that keeps changing the
// body can never hold the page in an endless chain of batches.
EM_JS(void, tessmoor_meta_watch_elements, (int id), {
    let burst = 0;
    let waiting = false;
    const observer = new MutationObserver(() => {
        if (burst === 0) setTimeout(() => { burst = 0; }, 0);
        burst += 1;
        if (burst <= 8) {
            // The handler may change the body itself. That makes a new batch, which arrives within
            // the same task and raises burst again before the timer can reset it.
            _tessmoor_meta_event(id);
        } else if (!waiting) {
            // One timer serves the whole excess: the ninth batch sets it, the tenth finds waiting
            // true and adds none, because the delayed call will see the changes of both.
            waiting = true;
            setTimeout(() => {
                waiting = false;
                _tessmoor_meta_event(id);
            }, 0);
        }
    });
    observer.observe(document.body, {childList: true, subtree: true});
});

// Marks and sizes the new preview canvases: reads every size before writing
// any (one layout), keeps each canvas's page size through its style unless
// the style sheet gives it one, and skips a canvas without a 2D context.
EM_JS(emscripten::EM_VAL, tessmoor_meta_take_canvases, (), {
    const ratio = Math.min(2, Number(window.devicePixelRatio) || 1);
    const written = (canvas, side) => {
        const size = parseFloat(canvas.getAttribute(side));
        return Number.isFinite(size) && size >= 0 ? size : canvas[side];
    };
    const free = (canvas, computed, side, size) => {
        if (canvas.style[side] !== "") return false;
        const shown = computed[side];
        return shown === "" || shown === 'auto' || Math.abs(parseFloat(shown) - size) < 0.5;
    };
    const found = [];
    for (const canvas of document.querySelectorAll('canvas[data-pm-paint]:not([data-done])')) {
        // Marked before the context is tried, so a canvas that turns out to have none is not tried
        // again. The observer above watches only child lists, so setting an attribute does not
        // wake it.
        canvas.setAttribute('data-done', "");
        // Read from the attribute because the property holds whole numbers only: "40.5" gives 40.5
        // here but 40 from the property. A missing or unreadable attribute falls back to the
        // property, which is 300 by 150 by default.
        const width = written(canvas, 'width');
        const height = written(canvas, 'height');
        const computed = getComputedStyle(canvas);
        // The free flags must be settled now, while the canvas still has its old size. A side is
        // free when it has no inline style and its computed size is auto or within half a pixel of
        // the written one, which means that no style rule has changed it.
        found.push({canvas, width, height,
                    freeWidth: free(canvas, computed, 'width', width),
                    freeHeight: free(canvas, computed, 'height', height)});
    }
    const taken = [];
    for (const entry of found) {
        const canvas = entry.canvas;
        // A canvas of 40 by 30 gets 60 by 45 pixels at a ratio of 1.5. At a ratio of 3 the cap of
        // 2 applies and gives 80 by 60.
        const pixelWidth = Math.round(entry.width * ratio);
        const pixelHeight = Math.round(entry.height * ratio);
        canvas.width = pixelWidth;
        canvas.height = pixelHeight;
        // Without a style size the canvas would be shown at its pixel size, so 80 pixels meant for
        // a width of 40 would take up twice the room.
        if (entry.freeWidth) canvas.style.width = entry.width + 'px';
        if (entry.freeHeight) canvas.style.height = entry.height + 'px';
        if (!canvas.getContext('2d', {alpha: true})) continue;
        // The width and height passed on are canvas pixels, not page units.
        taken.push({canvas, paint: canvas.getAttribute('data-pm-paint') || "", width: pixelWidth, height: pixelHeight});
    }
    return Emval.toHandle(taken);
});

// Each bar is filled once: a later change of its data-pm-fill has no effect while the mark is
// there.
EM_JS(void, tessmoor_meta_fill_progress_bars, (), {
    for (const bar of document.querySelectorAll('[data-pm-fill]:not([data-done])')) {
        bar.setAttribute('data-done', "");
        // Text that is not a number becomes 0, and the rest is held between 0 and 1. So "0.456"
        // gives 46%, "1.7" gives 100% and "-2" gives 0%.
        const fraction = Math.min(1, Math.max(0, Number(bar.getAttribute('data-pm-fill')) || 0));
        bar.style.width = Math.round(fraction * 100) + '%';
    }
});

EM_JS(emscripten::EM_VAL, tessmoor_meta_take_results, (), {
    const taken = [];
    for (const results of document.querySelectorAll('.results:not([data-pm-more])')) {
        // Marked even if no extras follow, so each results element is offered once. The mark also
        // stops a new pass when the added extras themselves change the body.
        results.setAttribute('data-pm-more', "");
        const heading = results.querySelector('h2');
        const score = results.querySelector('.big-score');
        // The score is null without a score element, which lets C++ tell a missing score from an
        // empty one; a missing heading simply becomes empty text. All texts are read before extras
        // are added.
        taken.push({
            element: results,
            heading: heading ? heading.textContent.trim() : "",
            score: score ? score.textContent.trim() : null,
            whole: results.textContent,
            hasShare: results.querySelector('[data-pm="share"]') !== null,
            hasMore: results.querySelector('.pm-more') !== null,
        });
    }
    return Emval.toHandle(taken);
});

// Only looks the element up through the handle; the val on the C++ side still owns it.
EM_JS(void, tessmoor_meta_add_extras, (emscripten::EM_VAL handle, const char* share, const char* more), {
    const results = Emval.toValue(handle);
    const shareMarkup = UTF8ToString(share);
    const moreMarkup = UTF8ToString(more);
    if (shareMarkup !== "") {
        // The share markup goes before the last row in document order, or to the end if there is
        // no row. The other markup is added afterwards, so it ends up last in both cases.
        const rows = results.querySelectorAll('.row');
        if (rows.length > 0) rows[rows.length - 1].insertAdjacentHTML('beforebegin', shareMarkup);
        else results.insertAdjacentHTML('beforeend', shareMarkup);
    }
    if (moreMarkup !== "") results.insertAdjacentHTML('beforeend', moreMarkup);
});
// clang-format on

namespace tessmoor::platform::web {

using emscripten::val;

// A string_view need not end in a zero byte, which the script's reading relies on, hence the
// std::string. The temporary lives until the call returns, and the script has made its own copy by
// then. The methods below do the same.
void WebMetaPage::appendToBody(std::string_view markup) { tessmoor_meta_append_to_body(std::string(markup).c_str()); }

void WebMetaPage::setBodyAttribute(std::string_view name, std::string_view value) {
    tessmoor_meta_set_body_attribute(std::string(name).c_str(), std::string(value).c_str());
}

void WebMetaPage::publishText(std::string_view name, std::string_view value) {
    tessmoor_meta_publish_text(std::string(name).c_str(), std::string(value).c_str());
}

// The script returns a new handle, and take_ownership makes this val release it. A missing field
// arrives as null and gives nullopt, while an empty field gives an empty string.
std::optional<std::string> WebMetaPage::fieldValue(std::string_view id) {
    const emscripten::val value = emscripten::val::take_ownership(tessmoor_meta_field_value(std::string(id).c_str()));
    if (!value.isString()) return std::nullopt;
    return value.as<std::string>();
}

bool WebMetaPage::selectText(std::string_view id) { return tessmoor_meta_select_text(std::string(id).c_str()) != 0; }

bool WebMetaPage::automated() { return tessmoor_meta_automated() != 0; }

void WebMetaPage::setPageVariable(std::string_view name, std::string_view value) {
    tessmoor_meta_set_page_variable(std::string(name).c_str(), std::string(value).c_str());
}

void WebMetaPage::onAttributeClick(std::string_view attribute, std::function<void(const ActionClick&)> handler) {
    events::onAttributeClick(attribute, std::move(handler));
}

// Each call adds one more listener, so registering twice for the same id runs both handlers on one
// click.
void WebMetaPage::onBackdropClick(std::string_view id, std::function<void()> handler) {
    tessmoor_meta_listen_backdrop(std::string(id).c_str(), rememberMeta(std::move(handler)));
}

// Enter is caught in text areas as well as inputs: it calls onEnter and its default action is
// cancelled, so it adds no line break.
void WebMetaPage::keepFieldKeys(std::string_view id, std::function<void()> onEnter) {
    tessmoor_meta_keep_field_keys(std::string(id).c_str(), rememberMeta(std::move(onEnter)));
}

// The arrow keys wrap around. With three tabs, left from tab 0 gives (0 + 3 - 1) % 3 = 2, and
// right from tab 2 gives (2 + 1) % 3 = 0.
void WebMetaPage::keepTabKeys(std::string_view id) { tessmoor_meta_keep_tab_keys(std::string(id).c_str()); }

// Reports changes made from now on; elements already in the body cause no call.
void WebMetaPage::onElementsChanged(std::function<void()> handler) {
    tessmoor_meta_watch_elements(rememberMeta(std::move(handler)));
}

void WebMetaPage::paintNewCanvases(
    const std::function<void(std::string_view paint, Image& picture, int width, int height)>& painter) {
    const val taken = val::take_ownership(tessmoor_meta_take_canvases());
    const int count = taken["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val entry = taken[i];
        const std::string paint = entry["paint"].as<std::string>();
        // This picture lives for one turn of the loop, so the painter must finish with it before
        // returning and keep no reference to it.
        WebImage picture(entry["canvas"], false);
        painter(paint, picture, entry["width"].as<int>(), entry["height"].as<int>());
    }
}

void WebMetaPage::fillNewProgressBars() { tessmoor_meta_fill_progress_bars(); }

void WebMetaPage::augmentNewResults(const std::function<ResultsExtras(const ResultsText&)>& extras) {
    const val taken = val::take_ownership(tessmoor_meta_take_results());
    const int count = taken["length"].as<int>();
    for (int i = 0; i < count; ++i) {
        const val entry = taken[i];
        const val score = entry["score"];
        const ResultsText text{
            .heading = entry["heading"].as<std::string>(),
            .score = score.isString() ? std::optional<std::string>(score.as<std::string>()) : std::nullopt,
            .whole = entry["whole"].as<std::string>(),
            .hasShare = entry["hasShare"].as<bool>(),
            .hasMore = entry["hasMore"].as<bool>(),
        };
        const ResultsExtras added = extras(text);
        // Nothing to add, so the call into the script and a needless change to the DOM are spared.
        if (added.share.empty() && added.more.empty()) continue;
        const val element = entry["element"];
        tessmoor_meta_add_extras(element.as_handle(), added.share.c_str(), added.more.c_str());
    }
}

}  // namespace tessmoor::platform::web
