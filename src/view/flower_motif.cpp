/*
 * Paints a flower from a stem, five discs and a heart, in that order, so the petals hide the
 * stem's top and the heart covers the middle.
 */
#include <array>

#include "face_motifs.hpp"
#include "face_style.hpp"

namespace tessmoor::view {

namespace {

constexpr std::array<std::string_view, 4> PETAL_INKS = {"#ff6fa8", "#a46cff", "#ffb02e", "#ff7a45"};
constexpr std::string_view FLOWER_HEART = "#ffe48a";
constexpr int PETALS = 5;

}  // namespace

// A five-petalled flower on a green stem; the petal colour tells the four apart.
void paintFlower(platform::Canvas& canvas, int n, const ArtBox& box) {
    const Point centre = {box.centre().x, box.y + 0.48 * box.h};
    const double p = 0.15 * box.w;
    canvas.setFillColor(ink::GREEN);
    canvas.fillRect(centre.x - 0.02 * box.w, centre.y, 0.04 * box.w, 0.38 * box.h);

    // n must be 0 to 3, or at() throws.
    canvas.setFillColor(PETAL_INKS.at(static_cast<std::size_t>(n)));
    // Petals stand 72 degrees apart; subtracting 90 puts the first at the top, the second at -18
    // degrees.
    for (int k = 0; k < PETALS; ++k) fillDisc(canvas, polar(centre, p, radiansFromDegrees(k * 72 - 90)), 0.75 * p);

    canvas.setFillColor(FLOWER_HEART);
    fillDisc(canvas, centre, 0.55 * p);
}

}  // namespace tessmoor::view
