#include "leave_question.hpp"
#include "markup_parts.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

using namespace markup;

// A modal dialog named by its question and described by what it costs.
std::string leaveQuestion() {
    return "<div class=\"question-box\" role=\"dialog\" aria-modal=\"true\" aria-labelledby=\"question-title\" "
           "aria-describedby=\"question-text\"><h2 id=\"question-title\">Leave this board?</h2>"
           "<p class=\"sub\" id=\"question-text\">Your moves on it will be lost.</p>" +
           button({.classes = "btn big primary", .act = KEEP_WORD, .markup = "Keep this board"}) +
           button({.classes = "btn", .act = LEAVE_WORD, .markup = "Leave this board"}) + "</div>";
}

}  // namespace tessmoor::app
