/*
 * Turns canvas calls into lines of text appended to `calls`, so that drawing code can be checked
 * by what it asked for, without any pixels. Calls that take only numbers go through record(),
 * which formats them with shortestDecimal(); calls with a color, font or keyword build their line
 * from that word. Image draws first pass drawableLabel(), which may throw before anything is
 * recorded. named() later picks lines by how they begin, and RecordingImage::resize() empties the
 * list of its own canvas.
 */
#include "fake/recording_canvas.hpp"

#include <stdexcept>

#include "shortest_decimal.hpp"

namespace tessmoor::platform::fake {

namespace {

// The cast to a pointer gives null for an Image of another class, which is then recorded as "?"
// instead of failing.
std::string labelOf(const Image& image) {
    const auto* recorded = dynamic_cast<const RecordingImage*>(&image);
    return recorded ? recorded->label : std::string("?");
}

// The label of an image about to be drawn. As in a browser, an image without
// pixels cannot be drawn.
std::string drawableLabel(const Image& image) {
    // Either side below 1 is enough to throw: a 0 x 50 image is refused just as a 0 x 0 one.
    if (image.width() < 1 || image.height() < 1)
        throw std::invalid_argument("drawImage of " + labelOf(image) + ", which has no pixels");
    return labelOf(image);
}

const char* alignWord(TextAlign align) { return align == TextAlign::Left ? "left" : "center"; }

const char* baselineWord(TextBaseline baseline) {
    switch (baseline) {
        case TextBaseline::Top: return "top";
        case TextBaseline::Middle: return "middle";
        case TextBaseline::Alphabetic: break;
    }
    return "alphabetic";
}

}  // namespace

// Adds each number after one space, so "moveTo" with {10, 2.5} becomes "moveTo 10 2.5"; an empty
// list leaves the bare name.
void RecordingCanvas::record(std::string name, std::initializer_list<double> numbers) {
    for (double n : numbers) name += " " + shortestDecimal(n);
    calls.push_back(std::move(name));
}

// No state stack is kept: save and restore are lines like any other, and a restore without a save
// is recorded too.
void RecordingCanvas::save() { record("save", {}); }
void RecordingCanvas::restore() { record("restore", {}); }

void RecordingCanvas::setTransform(double a, double b, double c, double d, double e, double f) {
    record("setTransform", {a, b, c, d, e, f});
}

void RecordingCanvas::translate(double x, double y) { record("translate", {x, y}); }
void RecordingCanvas::rotate(double angle) { record("rotate", {angle}); }
void RecordingCanvas::scale(double x, double y) { record("scale", {x, y}); }
void RecordingCanvas::setGlobalAlpha(double alpha) { record("globalAlpha", {alpha}); }
void RecordingCanvas::setFillColor(std::string_view color) { calls.push_back("fillStyle " + std::string(color)); }

void RecordingCanvas::setFillGradient(const Gradient& g) {
    const bool linear = g.kind == Gradient::Kind::Linear;
    std::string line = linear ? "fillStyle linear" : "fillStyle radial";
    // A linear gradient has no radii, so it writes four numbers and a radial one six, each radius
    // after its own centre. From (0, 0) to (0, 100) with stops at 0 and 0.5, the line reads
    // "fillStyle linear 0 0 0 100 0:red 0.5:blue".
    const std::vector<double> numbers =
        linear ? std::vector<double>{g.x0, g.y0, g.x1, g.y1} : std::vector<double>{g.x0, g.y0, g.r0, g.x1, g.y1, g.r1};
    for (double n : numbers) line += " " + shortestDecimal(n);
    for (const ColorStop& stop : g.stops) line += " " + shortestDecimal(stop.offset) + ":" + stop.color;
    calls.push_back(std::move(line));
}

void RecordingCanvas::setStrokeColor(std::string_view color) { calls.push_back("strokeStyle " + std::string(color)); }
void RecordingCanvas::setLineWidth(double width) { record("lineWidth", {width}); }
void RecordingCanvas::setRoundLines() { record("roundLines", {}); }
void RecordingCanvas::beginPath() { record("beginPath", {}); }
void RecordingCanvas::closePath() { record("closePath", {}); }
void RecordingCanvas::moveTo(double x, double y) { record("moveTo", {x, y}); }
void RecordingCanvas::lineTo(double x, double y) { record("lineTo", {x, y}); }

void RecordingCanvas::arc(double x, double y, double radius, double startAngle, double endAngle) {
    record("arc", {x, y, radius, startAngle, endAngle});
}

void RecordingCanvas::arcTo(double x1, double y1, double x2, double y2, double radius) {
    record("arcTo", {x1, y1, x2, y2, radius});
}

void RecordingCanvas::ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
                              double endAngle) {
    record("ellipse", {x, y, radiusX, radiusY, rotation, startAngle, endAngle});
}

void RecordingCanvas::quadraticCurveTo(double cx, double cy, double x, double y) {
    record("quadraticCurveTo", {cx, cy, x, y});
}

void RecordingCanvas::bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    record("bezierCurveTo", {c1x, c1y, c2x, c2y, x, y});
}

void RecordingCanvas::rect(double x, double y, double w, double h) { record("rect", {x, y, w, h}); }
void RecordingCanvas::fill(FillRule rule) { record(rule == FillRule::EvenOdd ? "fill evenodd" : "fill", {}); }
void RecordingCanvas::stroke() { record("stroke", {}); }
void RecordingCanvas::fillRect(double x, double y, double w, double h) { record("fillRect", {x, y, w, h}); }
void RecordingCanvas::clearRect(double x, double y, double w, double h) { record("clearRect", {x, y, w, h}); }
void RecordingCanvas::setFont(std::string_view font) { calls.push_back("font " + std::string(font)); }
void RecordingCanvas::setTextAlign(TextAlign align) { calls.push_back(std::string("textAlign ") + alignWord(align)); }

void RecordingCanvas::setTextBaseline(TextBaseline baseline) {
    calls.push_back(std::string("textBaseline ") + baselineWord(baseline));
}

void RecordingCanvas::fillText(std::string_view text, double x, double y) {
    record("fillText " + std::string(text), {x, y});
}

void RecordingCanvas::drawImage(const Image& image, double x, double y) {
    // The label is worked out before record() runs, so a draw that throws leaves no line behind.
    record("drawImage " + drawableLabel(image), {x, y});
}

void RecordingCanvas::drawImage(const Image& image, double x, double y, double w, double h) {
    record("drawImage " + drawableLabel(image), {x, y, w, h});
}

std::vector<std::string> RecordingCanvas::named(std::string_view name) const {
    std::vector<std::string> out;
    // The space after the name keeps longer words out: "fill" finds "fill" and "fill evenodd" but
    // not "fillRect 0 0 10 10".
    for (const std::string& call : calls)
        if (call == name || call.starts_with(std::string(name) + " ")) out.push_back(call);
    return out;
}

void RecordingImage::resize(int width, int height) {
    width_ = width;
    height_ = height;
    ++resizes;
    // Setting a browser canvas's size wipes it, so lines from before the resize go too, even when
    // the size stays the same.
    recorder.calls.clear();
}

}  // namespace tessmoor::platform::fake
