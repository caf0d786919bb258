/*
 * Gives each text its own paragraph and leaves dropping the oldest lines to appendBounded, keeping
 * three.
 */
#include "announcer.hpp"

#include "bounded_region.hpp"
#include "common/markup.hpp"

namespace tessmoor::app {

namespace {

constexpr int MOST_KEPT = 3;

}  // namespace

void Announcer::say(std::string_view text) {
    appendBounded(page_, ANNOUNCE_REGION_ID, markup::textElement("p", "", text), MOST_KEPT);
}

}  // namespace tessmoor::app
