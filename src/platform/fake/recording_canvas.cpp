#include "fake/recording_canvas.hpp"

#include "shortest_decimal.hpp"

namespace tessmoor::platform::fake {

void RecordingCanvas::record(std::string name, std::initializer_list<double> numbers) {
    for (double n : numbers) name += " " + shortestDecimal(n);
    calls.push_back(std::move(name));
}

void RecordingCanvas::setTransform(double a, double b, double c, double d, double e, double f) {
    record("setTransform", {a, b, c, d, e, f});
}

void RecordingCanvas::setFillColor(std::string_view color) { calls.push_back("fillStyle " + std::string(color)); }

void RecordingCanvas::setFillGradient(const RadialGradient& g) {
    std::string line = "fillStyle radial";
    for (double n : {g.x0, g.y0, g.r0, g.x1, g.y1, g.r1}) line += " " + shortestDecimal(n);
    for (const ColorStop& stop : g.stops) line += " " + shortestDecimal(stop.offset) + ":" + stop.color;
    calls.push_back(std::move(line));
}

void RecordingCanvas::setStrokeColor(std::string_view color) { calls.push_back("strokeStyle " + std::string(color)); }
void RecordingCanvas::setLineWidth(double width) { record("lineWidth", {width}); }
void RecordingCanvas::fillRect(double x, double y, double w, double h) { record("fillRect", {x, y, w, h}); }
void RecordingCanvas::beginPath() { record("beginPath", {}); }
void RecordingCanvas::moveTo(double x, double y) { record("moveTo", {x, y}); }
void RecordingCanvas::lineTo(double x, double y) { record("lineTo", {x, y}); }
void RecordingCanvas::stroke() { record("stroke", {}); }

void RecordingCanvas::drawImage(const Image& image, double x, double y) {
    const auto* recorded = dynamic_cast<const RecordingImage*>(&image);
    record("drawImage " + (recorded ? recorded->label : std::string("?")), {x, y});
}

void RecordingImage::resize(int width, int height) {
    width_ = width;
    height_ = height;
    ++resizes;
    recorder.calls.clear();
}

}  // namespace tessmoor::platform::fake
