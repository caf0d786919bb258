/*
 * Keeps at most one pending action: leave_ holds it and also marks the question as open. Both
 * answers go through takeDown, which empties it, and only leave() runs what comes back.
 */
#include "leave_question.hpp"

#include "screen_markup.hpp"

namespace tessmoor::app {

void LeaveQuestion::ask(std::function<void()> leave) {
    if (asking()) return;
    leave_ = std::move(leave);
    page_.setClassName(QUESTION_ID, "");
    page_.setMarkup(QUESTION_ID, leaveQuestion());
    page_.openDialog(QUESTION_ID, [this] { keep(); });
}

void LeaveQuestion::keep() { takeDown(); }

// The screen behind has the keyboard back before the action replaces it.
void LeaveQuestion::leave() {
    if (const std::function<void()> then = takeDown()) then();
}

std::function<void()> LeaveQuestion::takeDown() {
    if (!asking()) return {};
    std::function<void()> then = std::move(leave_);
    // Moving from a std::function leaves its value unspecified, so this clear is what makes
    // asking() false.
    leave_ = {};
    page_.setClassName(QUESTION_ID, "hidden");
    page_.setMarkup(QUESTION_ID, "");
    page_.closeDialog(QUESTION_ID);
    return then;
}

}  // namespace tessmoor::app
