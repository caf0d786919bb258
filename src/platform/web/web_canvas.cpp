/*
 * Draws on a browser canvas through its 2D context. The calls made most often go through small
 * script functions, the others through `val`, and both reach the same context object. Colors,
 * transform, font and path live in that context, so the order of calls matters: a setting holds
 * for the drawing that follows it. A WebImage pairs a canvas element with its context, so it can
 * be drawn on and then serve as the source of drawImage on another canvas.
 */
#include "web/web_canvas.hpp"

#include <emscripten/emscripten.h>

#include <string>

// The calls a frame makes for every sprite or tile, made straight from the
// script: a general call through `val` reads its method name into a new
// string and makes a list for its destructors each time, and at sixty frames
// a second that garbage grows the script heap by megabytes.
// clang-format off
EM_JS(void, tessmoor_canvas_set_transform,
      (emscripten::EM_VAL context, double a, double b, double c, double d, double e, double f), {
    Emval.toValue(context).setTransform(a, b, c, d, e, f);
});

// Both handles are borrowed: toValue looks the object up and leaves ownership with the `val` on
// the compiled side.
EM_JS(void, tessmoor_canvas_draw_image, (emscripten::EM_VAL context, emscripten::EM_VAL image, double x, double y), {
    Emval.toValue(context).drawImage(Emval.toValue(image), x, y);
});

EM_JS(void, tessmoor_canvas_draw_image_sized,
      (emscripten::EM_VAL context, emscripten::EM_VAL image, double x, double y, double w, double h), {
    Emval.toValue(context).drawImage(Emval.toValue(image), x, y, w, h);
});

EM_JS(void, tessmoor_canvas_clear_rect, (emscripten::EM_VAL context, double x, double y, double w, double h), {
    Emval.toValue(context).clearRect(x, y, w, h);
});

EM_JS(void, tessmoor_canvas_fill_rect, (emscripten::EM_VAL context, double x, double y, double w, double h), {
    Emval.toValue(context).fillRect(x, y, w, h);
});

// The browser ignores an alpha outside 0 to 1 and keeps the one before.
EM_JS(void, tessmoor_canvas_global_alpha, (emscripten::EM_VAL context, double alpha), {
    Emval.toValue(context).globalAlpha = alpha;
});
// clang-format on

namespace tessmoor::platform::web {

using emscripten::val;

namespace {

// The cast is unchecked, so an image passed for drawing must be a WebImage. The handle is good for
// as long as that image lives.
emscripten::EM_VAL elementOf(const Image& image) { return static_cast<const WebImage&>(image).element().as_handle(); }

}  // namespace

// Saves transform, clip and styles, but not the current path. Each save needs its restore, or the
// browser's stack keeps growing.
void WebCanvas::save() { ctx_.call<void>("save"); }
void WebCanvas::restore() { ctx_.call<void>("restore"); }

// Replaces the transform instead of adding to it. A point goes to (a*x + c*y + e, b*x + d*y + f):
// with 2, 0, 0, 2, 10, 20 the point (3, 4) lands on (16, 28).
void WebCanvas::setTransform(double a, double b, double c, double d, double e, double f) {
    tessmoor_canvas_set_transform(ctx_.as_handle(), a, b, c, d, e, f);
}

// Adds to the current transform, so order counts: after translate(10, 0) and scale(2, 2), x = 5
// lands on 20; the other way round it lands on 30.
void WebCanvas::translate(double x, double y) { ctx_.call<void>("translate", x, y); }
void WebCanvas::rotate(double angle) { ctx_.call<void>("rotate", angle); }
void WebCanvas::scale(double x, double y) { ctx_.call<void>("scale", x, y); }
void WebCanvas::setGlobalAlpha(double alpha) { tessmoor_canvas_global_alpha(ctx_.as_handle(), alpha); }
// The browser ignores a color it cannot parse, and the earlier fill stays.
void WebCanvas::setFillColor(std::string_view color) { ctx_.set("fillStyle", std::string(color)); }

void WebCanvas::setFillGradient(const Gradient& g) {
    // Any kind but Linear is made radial; the radii count there alone.
    val gradient = g.kind == Gradient::Kind::Linear
                       ? ctx_.call<val>("createLinearGradient", g.x0, g.y0, g.x1, g.y1)
                       : ctx_.call<val>("createRadialGradient", g.x0, g.y0, g.r0, g.x1, g.y1, g.r1);
    // Offsets must lie within 0 to 1, or the browser throws.
    for (const ColorStop& stop : g.stops) gradient.call<void>("addColorStop", stop.offset, stop.color);
    ctx_.set("fillStyle", gradient);
}

void WebCanvas::setStrokeColor(std::string_view color) { ctx_.set("strokeStyle", std::string(color)); }
void WebCanvas::setLineWidth(double width) { ctx_.set("lineWidth", width); }

// No other call in this class sets joins or caps, so restoring an earlier save is the way back to
// the old ones.
void WebCanvas::setRoundLines() {
    ctx_.set("lineJoin", std::string("round"));
    ctx_.set("lineCap", std::string("round"));
}

void WebCanvas::beginPath() { ctx_.call<void>("beginPath"); }
void WebCanvas::closePath() { ctx_.call<void>("closePath"); }
void WebCanvas::moveTo(double x, double y) { ctx_.call<void>("moveTo", x, y); }
void WebCanvas::lineTo(double x, double y) { ctx_.call<void>("lineTo", x, y); }

// Angles are in radians and run clockwise. An open path is joined to the start of the arc by a
// straight line, so a separate circle needs a moveTo or beginPath first.
void WebCanvas::arc(double x, double y, double radius, double startAngle, double endAngle) {
    ctx_.call<void>("arc", x, y, radius, startAngle, endAngle);
}

void WebCanvas::arcTo(double x1, double y1, double x2, double y2, double radius) {
    ctx_.call<void>("arcTo", x1, y1, x2, y2, radius);
}

void WebCanvas::ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
                        double endAngle) {
    ctx_.call<void>("ellipse", x, y, radiusX, radiusY, rotation, startAngle, endAngle);
}

void WebCanvas::quadraticCurveTo(double cx, double cy, double x, double y) {
    ctx_.call<void>("quadraticCurveTo", cx, cy, x, y);
}

void WebCanvas::bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
    ctx_.call<void>("bezierCurveTo", c1x, c1y, c2x, c2y, x, y);
}

void WebCanvas::rect(double x, double y, double w, double h) { ctx_.call<void>("rect", x, y, w, h); }

// With two circles in one path, one inside the other, EvenOdd leaves the inner one as a hole; the
// nonzero rule fills it, since arc draws both in the same direction.
void WebCanvas::fill(FillRule rule) {
    ctx_.call<void>("fill", std::string(rule == FillRule::EvenOdd ? "evenodd" : "nonzero"));
}

void WebCanvas::stroke() { ctx_.call<void>("stroke"); }
void WebCanvas::fillRect(double x, double y, double w, double h) {
    tessmoor_canvas_fill_rect(ctx_.as_handle(), x, y, w, h);
}

// Leaves transparent pixels, or black ones on an opaque context. The current transform applies to
// the rectangle.
void WebCanvas::clearRect(double x, double y, double w, double h) {
    tessmoor_canvas_clear_rect(ctx_.as_handle(), x, y, w, h);
}
void WebCanvas::setFont(std::string_view font) { ctx_.set("font", std::string(font)); }

void WebCanvas::setTextAlign(TextAlign align) {
    ctx_.set("textAlign", std::string(align == TextAlign::Left ? "left" : "center"));
}

void WebCanvas::setTextBaseline(TextBaseline baseline) {
    // Any baseline other than Top or Middle falls to "alphabetic", where y is the line the letters
    // stand on.
    const char* word = baseline == TextBaseline::Top      ? "top"
                       : baseline == TextBaseline::Middle ? "middle"
                                                          : "alphabetic";
    ctx_.set("textBaseline", std::string(word));
}

void WebCanvas::fillText(std::string_view text, double x, double y) {
    ctx_.call<void>("fillText", std::string(text), x, y);
}

// The source needs a width and height above zero, as the browser throws for an empty canvas.
void WebCanvas::drawImage(const Image& image, double x, double y) {
    tessmoor_canvas_draw_image(ctx_.as_handle(), elementOf(image), x, y);
}

void WebCanvas::drawImage(const Image& image, double x, double y, double w, double h) {
    tessmoor_canvas_draw_image_sized(ctx_.as_handle(), elementOf(image), x, y, w, h);
}

namespace {

// The browser heeds these options on the first getContext of an element; later calls return the
// same context unchanged.
val contextOf(const val& element, bool opaque) {
    val options = val::object();
    options.set("alpha", !opaque);
    return element.call<val>("getContext", std::string("2d"), options);
}

}  // namespace

// Reads element_ and not the parameter, which has been moved from by then.
WebImage::WebImage(val element, bool opaque) : element_(std::move(element)), canvas_(contextOf(element_, opaque)) {}

int WebImage::width() const { return element_["width"].as<int>(); }
int WebImage::height() const { return element_["height"].as<int>(); }

// Setting either size wipes the pixels and resets the context's state, even when the number is the
// same, so transform, colors and font must be set again afterwards.
void WebImage::resize(int width, int height) {
    element_.set("width", width);
    element_.set("height", height);
}

}  // namespace tessmoor::platform::web
