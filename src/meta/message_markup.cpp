/*
 * Builds the markup of the short messages, a toast and the blocking notice; the caller's text is
 * plain text, not markup.
 */
#include "meta/message_markup.hpp"

#include "common/markup.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::textElement;

std::string toastHtml(std::string_view id, std::string_view text) {
    return "<div class=\"pm-toast\"" + markup::attribute("id", id) + ">" + markup::escapeText(text) + "</div>";
}

std::string noticeHtml(std::string_view text) {
    return element("div", "pm-notice-box",
                   element("div", "pm-spinner", "") + textElement("b", "", text) +
                       textElement("small", "", "This takes a few seconds. Your progress is safe."));
}

}  // namespace tessmoor::meta
