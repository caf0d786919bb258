/*
 * Trims from the front before appending, so the limit holds when the markup is a single child.
 */
#include "bounded_region.hpp"

namespace tessmoor::app {

// `most` must be at least 1, since no count falls below 0 and the loop would not end.
void appendBounded(platform::Page& page, std::string_view id, std::string_view markup, int most) {
    while (page.childCount(id) >= most) page.removeFirstChild(id);
    page.appendMarkup(id, markup);
}

}  // namespace tessmoor::app
