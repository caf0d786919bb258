#pragma once

#include <functional>

#include "page.hpp"

namespace tessmoor::app {

// The element the question shows in, and its answers' action words.
inline constexpr const char* QUESTION_ID = "question";
inline constexpr const char* KEEP_WORD = "keep";
inline constexpr const char* LEAVE_WORD = "leave";

// The question asked before an action throws away a run with moves in it,
// "Leave this board? Your moves on it will be lost.", as a modal dialog
// over whatever asked it. Keeping the board (Escape too) changes nothing;
// leaving it goes on with the action. A second ask while one waits is not
// asked again.
class LeaveQuestion {
public:
    explicit LeaveQuestion(platform::Page& page) : page_(page) {}

    void ask(std::function<void()> leave);
    void keep();
    void leave();
    bool asking() const { return static_cast<bool>(leave_); }

private:
    // Takes the question down and hands over what leaving would do.
    std::function<void()> takeDown();

    platform::Page& page_;
    std::function<void()> leave_;
};

}  // namespace tessmoor::app
