/*
 * Keeps the notice's element in step with `shown_`, which is both the number on display and the
 * hidden state. The page is touched only when that value changes, and the returned flag passes the
 * change on to the caller.
 */
#include "dead_end_notice.hpp"

#include "common/markup.hpp"

namespace tessmoor::app {

namespace {

constexpr const char* NOTICE_ID = "dead-end";

std::string moves(int count) { return std::to_string(count) + (count == 1 ? " move" : " moves"); }

}  // namespace

std::string deadEndText(int undos) {
    return "This board can no longer be cleared. Undoing " + moves(undos) + " brings back a board that can.";
}

std::string rescueButtonText(int undos) { return "Undo " + moves(undos); }

// `undos` must be at least 1: 0 stands for hidden, so it would leave the element hidden or wrongly
// worded.
bool DeadEndNotice::show(int undos) {
    if (undos == shown_) return false;
    shown_ = undos;
    page_.setMarkup(NOTICE_ID, "<p>" + markup::escapeText(deadEndText(undos)) +
                                   "</p><button class=\"btn small\" type=\"button\" data-act=\"rescue\">" +
                                   markup::escapeText(rescueButtonText(undos)) + "</button>");
    page_.removeClass(NOTICE_ID, "hidden");
    return true;
}

bool DeadEndNotice::hide() {
    if (shown_ == 0) return false;
    shown_ = 0;
    page_.addClass(NOTICE_ID, "hidden");
    page_.setMarkup(NOTICE_ID, "");
    return true;
}

double DeadEndNotice::bottom() const { return shown_ == 0 ? 0 : page_.bottomEdge(NOTICE_ID); }

}  // namespace tessmoor::app
