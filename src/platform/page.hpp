#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "canvas.hpp"

namespace tessmoor::platform {

struct WindowSize {
    double width;
    double height;
};

// A press on an element that carries an action word (data-act), found from
// the pressed element outward; the argument (data-arg) is "" when absent.
struct ActionClick {
    std::string word;
    std::string arg;
    bool disabled;
};

struct KeyPress {
    std::string key;  // the key's value, as "z", "H", " " or "Escape"
    bool ctrl;
    bool meta;
    bool onControl = false;  // pressed while a button, a link or a text field has the keyboard
};

// The page around the game: the window, the elements of the skeleton and
// the window's events.
class Page {
public:
    virtual ~Page() = default;

    virtual WindowSize windowSize() = 0;
    // The device pixel ratio as the browser reports it (0 when it has none).
    virtual double devicePixelRatio() = 0;
    // The page address's query text, with its leading "?".
    virtual std::string queryText() = 0;
    // The page address's scheme with its colon ("https:") and its host name.
    virtual std::string protocol() = 0;
    virtual std::string hostName() = 0;
    virtual void onResize(std::function<void()> handler) = 0;

    // The canvas element with this id and its opaque 2D context.
    virtual Image& canvas(std::string_view id) = 0;
    virtual std::unique_ptr<Image> createImage(int width, int height) = 0;

    // Loads a font of the page (a CSS font text such as "700 24px Fredoka")
    // and calls back once it can be drawn with; never when it cannot load,
    // nor when it could already be drawn with at the time of the call.
    virtual void whenFontLoaded(std::string_view font, std::function<void()> then) = 0;

    virtual bool hasElement(std::string_view id) = 0;
    virtual void addClass(std::string_view id, std::string_view className) = 0;
    virtual void removeClass(std::string_view id, std::string_view className) = 0;
    // Replaces the element's whole class list ("" for none).
    virtual void setClassName(std::string_view id, std::string_view className) = 0;
    virtual void setText(std::string_view id, std::string_view text) = 0;
    // Replaces the element's content with markup built by the game.
    virtual void setMarkup(std::string_view id, std::string_view markup) = 0;
    virtual void appendMarkup(std::string_view id, std::string_view markup) = 0;
    virtual int childCount(std::string_view id) = 0;
    virtual void removeFirstChild(std::string_view id) = 0;
    virtual void setDisabled(std::string_view id, bool disabled) = 0;
    // Takes the element and all inside it out of reach of presses, the
    // keyboard and screen readers, or gives them back.
    virtual void setInert(std::string_view id, bool inert) = 0;
    virtual void scrollToTop(std::string_view id) = 0;
    // Gives the keyboard to the first enabled button or link inside the
    // element, without scrolling; nothing when it has none.
    virtual void focusFirstControl(std::string_view id) = 0;
    virtual void removeElement(std::string_view id) = 0;
    // Where the element's box ends, in page units from the top of the
    // window, as laid out (a transform does not move it); 0 when it has no
    // box (absent, or hidden).
    virtual double bottomEdge(std::string_view id) = 0;

    // Shows the element as a modal dialog over the rest of the page: all
    // else goes out of reach (inert; live regions stay, so that news is
    // still said), the keyboard goes to the dialog's first control, Tab and
    // Shift+Tab stay among its controls, and Escape calls `onEscape` and
    // goes no further. A dialog opened over another holds the page until it
    // closes.
    virtual void openDialog(std::string_view id, std::function<void()> onEscape) = 0;
    // After the open dialog's content was rebuilt: the keyboard stays in it,
    // on the control that carries the action of the one that had it, else
    // on its first control.
    virtual void keepFocusInDialog(std::string_view id) = 0;
    // Gives back what the dialog took out of reach, and the keyboard to the
    // control that had it when the dialog opened (or to the one that now
    // carries its action, when the screen behind was rebuilt).
    virtual void closeDialog(std::string_view id) = 0;
    // Whether a dialog holds the page.
    virtual bool dialogOpen() = 0;

    // Presses inside the element on anything carrying an action word.
    virtual void onActionClick(std::string_view id, std::function<void(const ActionClick&)> handler) = 0;
    // Pointer presses on the element, at page coordinates.
    virtual void onPointerDown(std::string_view id, std::function<void(double x, double y)> handler) = 0;
    // A mouse moving over the element, at page coordinates. Not an input
    // that wakes the game: only what the pointer looks like may follow it.
    virtual void onMouseMove(std::string_view id, std::function<void(double x, double y)> handler) = 0;
    // Key presses on the window; the handler returns true to suppress the
    // key's default handling.
    virtual void onKeyDown(std::function<bool(const KeyPress&)> handler) = 0;
    // Every pointer press, key press and touch end anywhere, before any
    // other handler sees it, never blocking it.
    virtual void onAnyInput(std::function<void()> handler) = 0;
    // The page becoming hidden, and the page being left.
    virtual void onHidden(std::function<void()> handler) = 0;

    // Registers the offline worker script once the page has finished
    // loading; a failed registration is ignored.
    virtual void registerWorker(std::string_view script) = 0;

    // A whole number with the player's locale digit grouping, as "1,234".
    virtual std::string localeNumber(long long value) = 0;
};

}  // namespace tessmoor::platform
