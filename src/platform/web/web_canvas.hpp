/*
 * Puts the drawing interface on top of a browser canvas. WebCanvas passes drawing calls to a 2D
 * context, and WebImage owns a canvas element together with the WebCanvas that draws on it.
 * Drawing one image on another goes through context() of the target, with the source given to
 * drawImage.
 */
#pragma once

#include <emscripten/val.h>

#include "canvas.hpp"

namespace tessmoor::platform::web {

// Keeps no copy of colors, transform or path on the compiled side. What a setter changes holds
// until it is set again, undone by restore, or reset by a resize of the element.
class WebCanvas : public Canvas {
public:
    explicit WebCanvas(emscripten::val context) : ctx_(std::move(context)) {}

    void save() override;
    void restore() override;
    void setTransform(double a, double b, double c, double d, double e, double f) override;
    void translate(double x, double y) override;
    void rotate(double angle) override;
    void scale(double x, double y) override;
    void setGlobalAlpha(double alpha) override;
    void setFillColor(std::string_view color) override;
    void setFillGradient(const Gradient& gradient) override;
    void setStrokeColor(std::string_view color) override;
    void setLineWidth(double width) override;
    void setRoundLines() override;
    void beginPath() override;
    void closePath() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void arc(double x, double y, double radius, double startAngle, double endAngle) override;
    void arcTo(double x1, double y1, double x2, double y2, double radius) override;
    void ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
                 double endAngle) override;
    void quadraticCurveTo(double cx, double cy, double x, double y) override;
    void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    void rect(double x, double y, double w, double h) override;
    void fill(FillRule rule) override;
    void stroke() override;
    void fillRect(double x, double y, double w, double h) override;
    void clearRect(double x, double y, double w, double h) override;
    void setFont(std::string_view font) override;
    void setTextAlign(TextAlign align) override;
    void setTextBaseline(TextBaseline baseline) override;
    void fillText(std::string_view text, double x, double y) override;
    // Draws at the image's own size in canvas pixels, before the current transform; the overload
    // below stretches it to w by h.
    void drawImage(const Image& image, double x, double y) override;
    void drawImage(const Image& image, double x, double y, double w, double h) override;

private:
    // Refers to the browser's context object, so two WebCanvas objects built on the same context
    // would share its state.
    emscripten::val ctx_;
};

// A canvas element, on the page or offscreen, with its 2D context.
class WebImage : public Image {
public:
    // `opaque` asks for a context without an alpha channel, and is settled here for the life of
    // the element.
    WebImage(emscripten::val element, bool opaque);

    int width() const override;
    int height() const override;
    void resize(int width, int height) override;
    // The reference stays good across resize, but not beyond the life of the image.
    Canvas& context() override { return canvas_; }
    const emscripten::val& element() const { return element_; }

private:
    // Declared before canvas_, because the constructor gets the context from this element.
    emscripten::val element_;
    WebCanvas canvas_;
};

}  // namespace tessmoor::platform::web
