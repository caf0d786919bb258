/*
 * Appends each message as an escaped element with its own numbered id, then sets two timers that
 * fade and remove it by that id.
 */
#include "toasts.hpp"

#include <string>

#include "bounded_region.hpp"
#include "common/markup.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* REGION_ID = "toasts";
constexpr int MOST_SHOWN = 2;
constexpr double FADE_MS = 2000;
constexpr double GONE_MS = 2500;

}  // namespace

void Toasts::show(std::string_view text) {
    const std::string id = "toast-" + std::to_string(++shown_);
    appendBounded(page_, REGION_ID, "<div class=\"toast\" id=\"" + id + "\">" + markup::escapeText(text) + "</div>",
                  MOST_SHOWN);
    // The timers hold the page, not this object, so the page must outlive them.
    platform::Page& page = page_;
    clock_.setTimeout(FADE_MS, [&page, id] { page.addClass(id, "out"); });
    clock_.setTimeout(GONE_MS, [&page, id] { page.removeElement(id); });
}

}  // namespace tessmoor::app
