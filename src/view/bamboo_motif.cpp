#include <algorithm>

#include "face_motifs.hpp"
#include "face_style.hpp"
#include "pips.hpp"
#include "round_rect.hpp"

namespace tessmoor::view {

namespace {

constexpr std::string_view STICK_NODE = "rgba(255,255,255,.7)";

// The bamboo 1: a green bird with a red beak and tail, looking right.
void paintBird(platform::Canvas& canvas, const ArtBox& box) {
    canvas.setFillColor(ink::GREEN);
    const Point body = box.at({0.5, 0.55});
    canvas.beginPath();
    canvas.ellipse(body.x, body.y, 0.26 * box.w, 0.2 * box.h, -0.2, 0, FULL_TURN);
    canvas.fill();
    fillDisc(canvas, box.at({0.68, 0.36}), 0.12 * box.w);

    canvas.setFillColor(ink::RED);
    polygonPath(canvas, {box.at({0.79, 0.34}), box.at({0.92, 0.38}), box.at({0.79, 0.41})});
    canvas.fill();
    polygonPath(canvas, {box.at({0.28, 0.5}), box.at({0.06, 0.35}), box.at({0.14, 0.62})});
    canvas.fill();

    canvas.setFillColor(ink::WHITE);
    fillDisc(canvas, box.at({0.7, 0.34}), 0.03 * box.w);
}

// Upright green sticks on the pip positions, each crossed by a pale node;
// an odd count has its middle stick in red.
void paintSticks(platform::Canvas& canvas, int n, const ArtBox& box) {
    const double sw = box.w * factorForCount({{4, 0.12}, {9, 0.09}}, n);
    const double sh = box.h * factorForCount({{3, 0.36}, {6, 0.24}, {9, 0.19}}, n);
    const std::vector<Point>& sticks = pipPositions(n);
    canvas.setStrokeColor(STICK_NODE);
    canvas.setLineWidth(std::max(1.0, 0.15 * sw));
    for (std::size_t k = 0; k < sticks.size(); ++k) {
        const Point centre = box.at(sticks[k]);
        const bool red = n % 2 == 1 && k == sticks.size() / 2;
        canvas.setFillColor(red ? ink::RED : ink::GREEN);
        roundRectPath(canvas, centre.x - sw / 2, centre.y - sh / 2, sw, sh, sw / 2);
        canvas.fill();
        strokeLine(canvas, {centre.x - sw / 2, centre.y}, {centre.x + sw / 2, centre.y});
    }
}

}  // namespace

void paintBamboo(platform::Canvas& canvas, int n, const ArtBox& box) {
    if (n == 1)
        paintBird(canvas, box);
    else
        paintSticks(canvas, n, box);
}

}  // namespace tessmoor::view
