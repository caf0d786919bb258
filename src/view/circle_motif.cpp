/*
 * Paints a tile's circles: one ring pip at each position pipPositions gives for the number, all of
 * one radius. Later discs cover earlier ones, so the drawing order makes the rings.
 */
#include <algorithm>
#include <array>

#include "face_motifs.hpp"
#include "face_style.hpp"
#include "pips.hpp"
#include "tile_art.hpp"

namespace tessmoor::view {

namespace {

// The pips cycle through these inks, starting at the one the number picks.
constexpr std::array<std::string_view, 3> PIP_INKS = {ink::BLUE, ink::GREEN, ink::RED};

// Scales with the box's shorter side, so pips stay round: in a 40 by 60 box, n = 5 falls under the
// step up to 6 and gives 40 * 0.12 = 4.8.
double pipRadius(int n, const ArtBox& box) {
    return std::min(box.w, box.h) * factorForCount({{1, 0.3}, {4, 0.15}, {6, 0.12}, {9, 0.1}}, n);
}

}  // namespace

void drawRingPip(platform::Canvas& canvas, double x, double y, double r, std::string_view ink) {
    canvas.setFillColor(ink);
    fillDisc(canvas, {x, y}, r);
    canvas.setFillColor(ink::WHITE);
    fillDisc(canvas, {x, y}, 0.55 * r);
    canvas.setFillColor(ink);
    fillDisc(canvas, {x, y}, 0.3 * r);
}

void paintCircles(platform::Canvas& canvas, int n, const ArtBox& box) {
    const double r = pipRadius(n, box);
    const std::vector<Point>& pips = pipPositions(n);
    for (std::size_t k = 0; k < pips.size(); ++k) {
        const Point centre = box.at(pips[k]);
        // Adding n shifts the cycle: for n = 4 the first pip has index 4 % 3 = 1, green, and the
        // next is red.
        drawRingPip(canvas, centre.x, centre.y, r, PIP_INKS[(k + static_cast<std::size_t>(n)) % PIP_INKS.size()]);
    }
}

}  // namespace tessmoor::view
