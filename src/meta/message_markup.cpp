#include "meta/message_markup.hpp"

#include "common/markup.hpp"

namespace tessmoor::meta {

using markup::element;
using markup::textElement;

std::string toastHtml(std::string_view text) { return textElement("div", "pm-toast", text); }

std::string noticeHtml(std::string_view text) {
    return element("div", "pm-notice-box",
                   element("div", "pm-spinner", "") + textElement("b", "", text) +
                       textElement("small", "", "This takes a few seconds. Your progress is safe."));
}

}  // namespace tessmoor::meta
