/*
 * Builds the help screen as one string of markup: a top bar with a back button, a heading and five
 * cards of rules.
 */
#include "markup_parts.hpp"
#include "screen_markup.hpp"

namespace tessmoor::app {

using namespace markup;

namespace {

// The argument is markup, not plain text: the callers put bold tags in it.
std::string card(std::string_view paragraphMarkup) { return element("div", "card", element("p", "", paragraphMarkup)); }

}  // namespace

std::string howScreen() {
    // These sentences promise what other code keeps, so change them together: GameFlow::shuffle,
    // for one, reports a shuffle that cannot leave a clearable board.
    return screen(
        "panel-screen",
        topbar(backButton()) + "<h1>How to play</h1>" +
            card("Tap two <b>matching tiles</b> to remove them. Clear every tile to win.") +
            card("A tile can only be picked when it is <b>free</b>: nothing on top of it, and its left or right side "
                 "open. Blocked tiles look a little darker.") +
            card("Any <b>flower</b> matches any flower, and any <b>season</b> matches any season.") +
            card("Stuck? <b>Hint</b> shows a pair, <b>Shuffle</b> mixes the tiles left (every shuffle can still be "
                 "cleared), and <b>Undo</b> takes a move back. All free, always.") +
            card("Every board can be cleared. Clear it within the target time without shuffling for 3 stars."));
}

}  // namespace tessmoor::app
