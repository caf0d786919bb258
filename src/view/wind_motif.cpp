#include <algorithm>
#include <array>
#include <numbers>

#include "face_motifs.hpp"
#include "face_style.hpp"

namespace tessmoor::view {

namespace {

struct Wind {
    std::string_view letter;
    double arrowAngle;  // radians; 0 points right
};

constexpr std::array<Wind, 4> WINDS = {{
    {"E", 0},
    {"S", std::numbers::pi / 2},
    {"W", std::numbers::pi},
    {"N", -std::numbers::pi / 2},
}};

// An arrow of the box's width bw centred on the point, drawn pointing
// right and turned by the angle.
void strokeArrow(platform::Canvas& canvas, double bw, Point centre, double angle) {
    canvas.save();
    canvas.translate(centre.x, centre.y);
    canvas.rotate(angle);
    canvas.beginPath();
    canvas.moveTo(-0.14 * bw, 0);
    canvas.lineTo(0.14 * bw, 0);
    canvas.moveTo(0.06 * bw, -0.07 * bw);
    canvas.lineTo(0.14 * bw, 0);
    canvas.lineTo(0.06 * bw, 0.07 * bw);
    canvas.stroke();
    canvas.restore();
}

}  // namespace

// The wind's letter with an arrow above it pointing the wind's way.
void paintWind(platform::Canvas& canvas, int n, const ArtBox& box) {
    const Wind& wind = WINDS.at(static_cast<std::size_t>(n));
    const double cx = box.centre().x;
    canvas.setFillColor(ink::DARK);
    setLettering(canvas, 0.52 * box.h, platform::TextAlign::Center, platform::TextBaseline::Middle);
    canvas.fillText(wind.letter, cx, box.y + 0.56 * box.h);

    canvas.setStrokeColor(ink::BLUE);
    canvas.setLineWidth(std::max(1.5, 0.05 * box.w));
    strokeArrow(canvas, box.w, {cx, box.y + 0.16 * box.h}, wind.arrowAngle);
}

}  // namespace tessmoor::view
