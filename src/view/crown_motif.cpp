/*
 * Paints a crown in the upper part of the box and the tile's number in red below it. Everything is
 * placed by fractions of the box, so the motif follows any tile size.
 */
#include <algorithm>
#include <string>

#include "face_motifs.hpp"
#include "face_style.hpp"

namespace tessmoor::view {

namespace {

constexpr std::string_view CROWN_OUTLINE = "#7a4c08";

// A gold crown of three points near the top of the box.
void paintCrownShape(platform::Canvas& canvas, const ArtBox& box) {
    // The crown's width, taken from the box's width alone; its height follows from s too, so a
    // taller box moves the crown down without stretching it.
    const double s = 0.5 * box.w;
    const double cx = box.centre().x;
    const double cy = box.y + 0.28 * box.h;
    polygonPath(canvas, {
                            {cx - s / 2, cy + 0.3 * s},
                            {cx - s / 2, cy - 0.12 * s},
                            {cx - s / 4, cy + 0.06 * s},
                            {cx, cy - 0.26 * s},
                            {cx + s / 4, cy + 0.06 * s},
                            {cx + s / 2, cy - 0.12 * s},
                            {cx + s / 2, cy + 0.3 * s},
                        });
    canvas.setFillColor(ink::GOLD);
    canvas.fill();
    canvas.setStrokeColor(CROWN_OUTLINE);
    // At least one unit wide, so the outline doesn't fade on small tiles: a box 20 wide would give
    // 0.6.
    canvas.setLineWidth(std::max(1.0, 0.03 * box.w));
    canvas.stroke();
}

}  // namespace

void paintCrown(platform::Canvas& canvas, int n, const ArtBox& box) {
    paintCrownShape(canvas, box);
    canvas.setFillColor(ink::RED);
    // The Middle baseline centres the number on 0.68 of the height, clear of the crown centred
    // near 0.28.
    setLettering(canvas, 0.46 * box.h, platform::TextAlign::Center, platform::TextBaseline::Middle);
    canvas.fillText(std::to_string(n), box.centre().x, box.y + 0.68 * box.h);
}

}  // namespace tessmoor::view
