/*
 * Shows passing messages and the blocking notice by adding markup to the page, with two timers per
 * toast to fade and then remove it.
 */
#include "meta/meta_toasts.hpp"

#include <string>

#include "meta/message_markup.hpp"

namespace tessmoor::meta {

namespace {

constexpr double FADE_MS = 2600;
constexpr double GONE_MS = 3100;
constexpr int MOST_SHOWN = 2;

}  // namespace

void MetaToasts::toast(std::string_view text) {
    // The list is created by the first toast and reused afterwards.
    if (!page_.hasElement(TOASTS_ID)) metaPage_.appendToBody("<div id=\"pm-toasts\" aria-live=\"polite\"></div>");
    while (page_.childCount(TOASTS_ID) >= MOST_SHOWN) page_.removeFirstChild(TOASTS_ID);
    // A fresh number per toast keeps the timers of one already pushed out from touching a newer
    // one.
    const std::string id = "pm-toast-" + std::to_string(++shown_);
    page_.appendMarkup(TOASTS_ID, toastHtml(id, text));
    platform::Page& page = page_;
    clock_.setTimeout(FADE_MS, [&page, id] {
        if (page.hasElement(id)) page.addClass(id, "pm-fading");
    });
    // Counted from the showing, not from the fade, which leaves 500 ms for fading.
    clock_.setTimeout(GONE_MS, [&page, id] {
        if (page.hasElement(id)) page.removeElement(id);
    });
}

void MetaToasts::notice(std::string_view text) {
    metaPage_.appendToBody("<div id=\"" + std::string(NOTICE_ID) + "\" role=\"alert\">" + noticeHtml(text) + "</div>");
}

void MetaToasts::clearNotice() { page_.removeElement(NOTICE_ID); }

}  // namespace tessmoor::meta
