/*
 * Gives tile lettering one shared font, so motifs choose just size and placement.
 */
#include "face_style.hpp"

#include <cmath>

namespace tessmoor::view {

std::string letteringFont(double size) {
    // lround takes halves away from zero: 18.5 becomes 19px.
    return "700 " + std::to_string(std::lround(size)) + "px Fredoka, system-ui, sans-serif";
}

void setLettering(platform::Canvas& canvas, double size, platform::TextAlign align, platform::TextBaseline baseline) {
    canvas.setFont(letteringFont(size));
    canvas.setTextAlign(align);
    canvas.setTextBaseline(baseline);
}

}  // namespace tessmoor::view
