#include "web/web_canvas.hpp"

#include <string>

namespace tessmoor::platform::web {

using emscripten::val;

void WebCanvas::setTransform(double a, double b, double c, double d, double e, double f) {
    ctx_.call<void>("setTransform", a, b, c, d, e, f);
}

void WebCanvas::setFillColor(std::string_view color) { ctx_.set("fillStyle", std::string(color)); }

void WebCanvas::setFillGradient(const RadialGradient& g) {
    val gradient = ctx_.call<val>("createRadialGradient", g.x0, g.y0, g.r0, g.x1, g.y1, g.r1);
    for (const ColorStop& stop : g.stops) gradient.call<void>("addColorStop", stop.offset, stop.color);
    ctx_.set("fillStyle", gradient);
}

void WebCanvas::setStrokeColor(std::string_view color) { ctx_.set("strokeStyle", std::string(color)); }
void WebCanvas::setLineWidth(double width) { ctx_.set("lineWidth", width); }
void WebCanvas::fillRect(double x, double y, double w, double h) { ctx_.call<void>("fillRect", x, y, w, h); }
void WebCanvas::beginPath() { ctx_.call<void>("beginPath"); }
void WebCanvas::moveTo(double x, double y) { ctx_.call<void>("moveTo", x, y); }
void WebCanvas::lineTo(double x, double y) { ctx_.call<void>("lineTo", x, y); }
void WebCanvas::stroke() { ctx_.call<void>("stroke"); }

void WebCanvas::drawImage(const Image& image, double x, double y) {
    ctx_.call<void>("drawImage", static_cast<const WebImage&>(image).element(), x, y);
}

namespace {

val contextOf(const val& element, bool opaque) {
    val options = val::object();
    options.set("alpha", !opaque);
    return element.call<val>("getContext", std::string("2d"), options);
}

}  // namespace

WebImage::WebImage(val element, bool opaque) : element_(std::move(element)), canvas_(contextOf(element_, opaque)) {}

int WebImage::width() const { return element_["width"].as<int>(); }
int WebImage::height() const { return element_["height"].as<int>(); }

void WebImage::resize(int width, int height) {
    element_.set("width", width);
    element_.set("height", height);
}

}  // namespace tessmoor::platform::web
