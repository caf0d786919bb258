#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "canvas.hpp"
#include "page.hpp"

namespace tessmoor::platform {

// A results screen as a layer over the game reads it.
struct ResultsText {
    std::string heading;               // the trimmed text of its first h2; "" for none
    std::optional<std::string> score;  // the trimmed text of a "big-score" element inside it
    std::string whole;                 // its whole text
    bool hasShare = false;             // it holds a share button already
    bool hasMore = false;              // it holds the more-games block already
};

// Markup to add to a results screen; "" for none. The share button goes
// before its last "row" element, or at its end without one; the more-games
// block at its end.
struct ResultsExtras {
    std::string share;
    std::string more;
};

// What the meta layer needs of the page beyond the Page: markup in the
// body, page-wide presses on its own action attribute, and its passes over
// elements that others add (preview canvases, progress bars, results).
class MetaPage {
public:
    virtual ~MetaPage() = default;

    virtual void appendToBody(std::string_view markup) = 0;
    virtual void setBodyAttribute(std::string_view name, std::string_view value) = 0;
    // A text as a global of the page (window[name]), for other scripts.
    virtual void publishText(std::string_view name, std::string_view value) = 0;
    // A variable of the style sheet ("--pm-base") on the document's root.
    virtual void setPageVariable(std::string_view name, std::string_view value) = 0;

    // The text typed in a field, or none without the field.
    virtual std::optional<std::string> fieldValue(std::string_view id) = 0;
    // Selects the element's whole text; false without the element.
    virtual bool selectText(std::string_view id) = 0;
    // Whether browser automation drives the page.
    virtual bool automated() = 0;

    // Presses anywhere on an element carrying `attribute`, found from the
    // pressed element outward, with its data-arg and whether it is disabled.
    virtual void onAttributeClick(std::string_view attribute, std::function<void(const ActionClick&)> handler) = 0;
    // Presses on the element itself, not on anything inside it.
    virtual void onBackdropClick(std::string_view id, std::function<void()> handler) = 0;
    // Key presses in text fields inside the element never reach the page's
    // other key handlers; Enter there calls `onEnter`.
    virtual void keepFieldKeys(std::string_view id, std::function<void()> onEnter) = 0;
    // On a tab of a tab list inside the element, the arrow keys choose the
    // tab beside it (round the ends), Home and End the first and the last;
    // the chosen tab has the keyboard once the choice has rebuilt the element.
    virtual void keepTabKeys(std::string_view id) = 0;
    // Elements added to or removed from the body, once per batch of changes.
    virtual void onElementsChanged(std::function<void()> handler) = 0;

    // Each canvas with "data-pm-paint" and without "data-done": marked done,
    // given width x height pixels for its size in page units times
    // min(2, device pixel ratio), and handed over with its paint text.
    virtual void paintNewCanvases(
        const std::function<void(std::string_view paint, Image& picture, int width, int height)>& painter) = 0;
    // Each element with "data-pm-fill" and without "data-done": marked done
    // and given the width the fraction asks, in whole percent.
    virtual void fillNewProgressBars() = 0;
    // Each element of class "results" without "data-pm-more": marked, read
    // and given the extras.
    virtual void augmentNewResults(const std::function<ResultsExtras(const ResultsText&)>& extras) = 0;
};

}  // namespace tessmoor::platform
