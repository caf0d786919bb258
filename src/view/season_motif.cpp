/*
 * Paints the four season motifs about the centre of the art box, scaled by the box's width alone.
 * paintSeason picks a painter from a table by the season's number and hands it the canvas and box.
 * The painters set the colours and line widths they use, but leave the round line style to the
 * caller.
 */
#include <algorithm>
#include <array>

#include "face_motifs.hpp"

namespace tessmoor::view {

namespace {

constexpr std::string_view BLOSSOM_PETAL = "#ff9fc4";
constexpr std::string_view BLOSSOM_HEART = "#ffd56b";
constexpr std::string_view SUN_RAY = "#ff9a2e";
constexpr std::string_view SUN_DISC = "#ffc93c";
constexpr std::string_view AUTUMN_LEAF = "#e0702a";
constexpr std::string_view AUTUMN_VEIN = "#ffe3b0";
constexpr std::string_view SNOWFLAKE = "#4aa8e8";

// The season motifs are sized by this share of the box's width.
double seasonSize(const ArtBox& box) { return 0.34 * box.w; }

// Season 0, spring: five pink petals round a yellow heart.
void paintBlossom(platform::Canvas& canvas, const ArtBox& box) {
    const Point centre = box.centre();
    const double c = seasonSize(box);
    canvas.setFillColor(BLOSSOM_PETAL);
    for (int k = 0; k < 5; ++k) {
        // Five steps of 72 degrees close the circle. Turning the ellipse by the same angle points
        // its longer radius outward, so a petal spans 0.14 c to 0.86 c from the centre.
        const double angle = radiansFromDegrees(k * 72);
        const Point petal = polar(centre, 0.5 * c, angle);
        canvas.beginPath();
        canvas.ellipse(petal.x, petal.y, 0.36 * c, 0.26 * c, angle, 0, FULL_TURN);
        canvas.fill();
    }
    // The heart goes on last: its radius of 0.2 c covers the petals' inner ends at 0.14 c.
    canvas.setFillColor(BLOSSOM_HEART);
    fillDisc(canvas, centre, 0.2 * c);
}

// Season 1, summer: a sun with eight rays.
void paintSun(platform::Canvas& canvas, const ArtBox& box) {
    const Point centre = box.centre();
    const double c = seasonSize(box);
    canvas.setStrokeColor(SUN_RAY);
    // The floor of 1.5 takes over in boxes narrower than 30, where 0.05 of the width would be
    // thinner.
    canvas.setLineWidth(std::max(1.5, 0.05 * box.w));
    for (int k = 0; k < 8; ++k) {
        const double angle = radiansFromDegrees(k * 45);
        strokeLine(canvas, polar(centre, 0.6 * c, angle), polar(centre, 0.95 * c, angle));
    }
    canvas.setFillColor(SUN_DISC);
    fillDisc(canvas, centre, 0.45 * c);
}

// Season 2, autumn: an upright orange leaf with a pale vein.
void paintAutumnLeaf(platform::Canvas& canvas, const ArtBox& box) {
    const auto [cx, cy] = box.centre();
    const double c = seasonSize(box);
    canvas.setFillColor(AUTUMN_LEAF);
    fillLens(canvas, {cx, cy - c}, {cx + c, cy - 0.2 * c}, {cx, cy + c}, {cx - c, cy - 0.2 * c});
    canvas.setStrokeColor(AUTUMN_VEIN);
    canvas.setLineWidth(std::max(1.0, 0.03 * box.w));
    // The vein starts 0.2 c short of the upper tip but runs right to the lower one.
    strokeLine(canvas, {cx, cy - 0.8 * c}, {cx, cy + c});
}

// Season 3, winter: a snowflake of six arms, each with one branch.
void paintSnowflake(platform::Canvas& canvas, const ArtBox& box) {
    const Point centre = box.centre();
    const double c = seasonSize(box);
    canvas.setStrokeColor(SNOWFLAKE);
    canvas.setLineWidth(std::max(1.5, 0.05 * box.w));
    for (int k = 0; k < 6; ++k) {
        const double angle = radiansFromDegrees(k * 60);
        strokeLine(canvas, centre, polar(centre, c, angle));
        // The branch ends 0.5 radians, about 29 degrees, further round than its arm, on one side
        // only.
        strokeLine(canvas, polar(centre, 0.55 * c, angle), polar(centre, 0.75 * c, angle + 0.5));
    }
}

// The position is the season number, so reordering the entries changes which picture a tile gets.
constexpr std::array<MotifPart, 4> SEASONS = {paintBlossom, paintSun, paintAutumnLeaf, paintSnowflake};

}  // namespace

void paintSeason(platform::Canvas& canvas, int n, const ArtBox& box) {
    // A number outside 0 to 3 throws std::out_of_range; a negative one becomes a huge index in the
    // cast and throws too.
    SEASONS.at(static_cast<std::size_t>(n))(canvas, box);
}

}  // namespace tessmoor::view
