/*
 * Keeps a stack of modal dialogs in the page's JavaScript and drives it through four C++
 * functions. Each of them calls install() first, since the JavaScript behind them reads
 * Module.tessmoorDialogs, which the first install creates. The Escape handler stays on the C++
 * side: events::keep() gives a number for it, the dialog's entry holds that number and passes it
 * to _tessmoor_event on Escape, and close() gets it back to forget the handler. Focus and inert
 * state are saved when a dialog opens and given back when it closes.
 */
#include "web/page_dialogs.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "web/page_events.hpp"

// clang-format off
// The dialogs open, the newest last, each with the elements it took out of
// reach and what they were before, the control that had the keyboard when
// it opened, and the action of the control last given the keyboard inside
// it. Its controls are those Tab reaches, in the order it reaches them. A control is found again after a rebuild by its action word and
// argument. One key listener, ahead of the game's, keeps Tab inside the
// newest dialog and gives it Escape alone.
EM_JS(void, tessmoor_dialogs_install, (), {
    if (Module.tessmoorDialogs) return;
    const controls = 'button:not(:disabled), a[href], input:not(:disabled), select:not(:disabled), textarea:not(:disabled), [tabindex]:not([tabindex="-1"])';
    const open = [];
    const newest = () => open.length > 0 ? open[open.length - 1] : null;
    const action = (element) => {
        if (!(element instanceof Element)) return null;
        for (const name of ['data-act', 'data-pm']) {
            if (!element.hasAttribute(name)) continue;
            const arg = element.getAttribute('data-arg');
            // With the word "buy" and argument "3" this gives [data-act="buy"][data-arg="3"].
            // Without an argument the :not() part is needed, or the selector would also match a
            // control with the same word and some argument.
            return '[' + name + '="' + CSS.escape(element.getAttribute(name)) + '"]' +
                (arg === null ? ':not([data-arg])' : '[data-arg="' + CSS.escape(arg) + '"]');
        }
        return element.id ? '#' + CSS.escape(element.id) : null;
    };
    const reachable = (element) => element !== null && element.isConnected && element.closest('[inert]') === null;
    const firstReachable = (within, selector) => {
        for (const found of within.querySelectorAll(selector)) if (reachable(found)) return found;
        return null;
    };
    const give = (control) => control.focus({ preventScroll: true });
    const inside = (dialog) =>
        Array.from(dialog.querySelectorAll(controls)).filter((c) => c.tabIndex >= 0 && c.getClientRects().length > 0);

    document.addEventListener('focusin', (event) => {
        const top = newest();
        if (top && top.dialog.contains(event.target)) top.last = action(event.target);
    });
    document.addEventListener('keydown', (event) => {
        const top = newest();
        if (!top || event.isComposing) return;
        if (event.key === 'Escape') {
            event.preventDefault();
            // The listener runs in the capture phase on the document, so stopping here keeps the
            // press from elements below it and from the window's bubbling listeners.
            event.stopPropagation();
            _tessmoor_event(top.escape, 0);
            return;
        }
        if (event.key !== 'Tab') return;
        const all = inside(top.dialog);
        const at = all.indexOf(document.activeElement);
        const wraps = event.shiftKey ? at <= 0 : at === -1 || at === all.length - 1;
        if (!wraps) return;
        event.preventDefault();
        if (all.length > 0) give(all[event.shiftKey ? all.length - 1 : 0]);
    }, true);

    Module.tessmoorDialogs = {
        open: (id, escape) => {
            const dialog = document.getElementById(id);
            if (!dialog) return;
            const had = document.activeElement;
            const taken = [{ element: dialog, inert: dialog.inert }];
            dialog.inert = false;
            for (const child of document.body.children) {
                // An ancestor of the dialog is skipped because inert reaches all descendants and
                // would take the dialog with it.
                if (child === dialog || child.contains(dialog) || child.hasAttribute('aria-live')) continue;
                // The old value is noted before the change. With a second dialog over a first,
                // elements the first made inert are noted as true, so closing the second leaves
                // them inert until the first closes.
                taken.push({ element: child, inert: child.inert });
                child.inert = true;
            }
            const opener = had instanceof Element && had !== document.body ? had : null;
            open.push({ dialog, escape, taken, opener, openerAction: action(opener), last: null });
            const first = inside(dialog)[0];
            if (first) give(first);
        },
        keepFocus: (id) => {
            const top = newest();
            if (!top || top.dialog.id !== id || top.dialog.contains(document.activeElement)) return;
            const again = top.last ? firstReachable(top.dialog, top.last) : null;
            const first = again || inside(top.dialog)[0];
            if (first) give(first);
        },
        close: (id) => {
            const at = open.findIndex((entry) => entry.dialog.id === id);
            if (at < 0) return 0;
            const entry = open.splice(at, 1)[0];
            for (const held of entry.taken.reverse()) held.element.inert = held.inert;
            const back = reachable(entry.opener) ? entry.opener
                : entry.openerAction ? firstReachable(document, entry.openerAction) : null;
            if (back) give(back);
            return entry.escape;
        },
        anyOpen: () => open.length > 0,
    };
});

EM_JS(void, tessmoor_dialog_open, (const char* elementId, int escape), {
    Module.tessmoorDialogs.open(UTF8ToString(elementId), escape);
});

// Acts when the id is that of the newest dialog and the keyboard has left it, as happens when a
// rebuild removed the focused control; otherwise nothing moves.
EM_JS(void, tessmoor_dialog_keep_focus, (const char* elementId), {
    Module.tessmoorDialogs.keepFocus(UTF8ToString(elementId));
});

// The number of the closed dialog's Escape handler; 0 when none was open.
EM_JS(int, tessmoor_dialog_close, (const char* elementId), {
    return Module.tessmoorDialogs.close(UTF8ToString(elementId));
});

EM_JS(int, tessmoor_dialog_any_open, (), { return Module.tessmoorDialogs.anyOpen() ? 1 : 0; });
// clang-format on

namespace tessmoor::platform::web::dialogs {

namespace {

// Runs the setup on the first call and not again, so the document gets one pair of listeners.
void install() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    tessmoor_dialogs_install();
}

}  // namespace

void open(std::string_view elementId, std::function<void()> onEscape) {
    install();
    // A string_view need not end in a zero byte, so it is copied; the temporary lives until the
    // call returns, by which time UTF8ToString has read it.
    tessmoor_dialog_open(std::string(elementId).c_str(), events::keep(std::move(onEscape)));
}

void keepFocus(std::string_view elementId) {
    install();
    tessmoor_dialog_keep_focus(std::string(elementId).c_str());
}

void close(std::string_view elementId) {
    install();
    // The number is 0 when no dialog of this id was open, so a repeated close forgets nothing.
    if (const int escape = tessmoor_dialog_close(std::string(elementId).c_str())) events::forget(escape);
}

bool anyOpen() {
    install();
    return tessmoor_dialog_any_open() != 0;
}

}  // namespace tessmoor::platform::web::dialogs
