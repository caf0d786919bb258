/*
 * Keeps one painted table picture and hands it out again while its key stays the same. On a new
 * key, image() sizes or creates the picture in device pixels, then paint() scales the canvas by
 * the ratio and draws in window units.
 */
#include "table_background.hpp"

#include <algorithm>
#include <cmath>

#include "rounding.hpp"
#include "shortest_decimal.hpp"

namespace tessmoor::view {

using platform::shortestDecimal;

namespace {

constexpr double LATTICE_STEP = 36;
constexpr const char* LATTICE_COLOR = "rgba(255,255,255,.04)";

void strokeLine(platform::Canvas& canvas, double x0, double y0, double x1, double y1) {
    canvas.beginPath();
    canvas.moveTo(x0, y0);
    canvas.lineTo(x1, y1);
    canvas.stroke();
}

}  // namespace

// A window of 800 by 600 at ratio 2 in jade gives "800x600x2|jade". Only the theme's id counts,
// not its colours.
std::string backgroundKey(double width, double height, double ratio, const Theme& theme) {
    return shortestDecimal(width) + "x" + shortestDecimal(height) + "x" + shortestDecimal(ratio) + "|" + theme.id;
}

platform::Image& TableBackground::image(double width, double height, double ratio, const Theme& theme) {
    std::string key = backgroundKey(width, height, ratio, theme);
    if (image_ && key == key_) return *image_;
    const int pixelWidth = nearestInteger(width * ratio);
    const int pixelHeight = nearestInteger(height * ratio);
    if (image_)
        image_->sizeFor(pixelWidth, pixelHeight);
    else
        image_ = page_.createImage(pixelWidth, pixelHeight);
    paint(image_->context(), width, height, ratio, theme);
    key_ = std::move(key);
    return *image_;
}

void TableBackground::paint(platform::Canvas& canvas, double width, double height, double ratio, const Theme& theme) {
    canvas.scaleBy(ratio);
    // Even the farthest corner lies inside this radius: in a 1000 by 1000 window it is about 743
    // from the centre, against 750.
    const double rim = 0.75 * std::max(width, height);
    canvas.setFillGradient(platform::Gradient::radial(width / 2, 0.45 * height, 0, width / 2, 0.45 * height, rim,
                                                      {{0, theme.table[0]}, {1, theme.table[1]}}));
    canvas.fillRect(0, 0, width, height);

    canvas.setStrokeColor(LATTICE_COLOR);
    canvas.setLineWidth(1);
    // Starting at -height fills the lower left: at height 600 the first falling line runs from x
    // -600 at the top to x 0 at the bottom.
    for (double e = -height; e < width; e += LATTICE_STEP) {
        strokeLine(canvas, e, 0, e + height, height);
        strokeLine(canvas, e + height, 0, e, height);
    }
}

}  // namespace tessmoor::view
