#pragma once

#include <emscripten/val.h>

#include "canvas.hpp"

namespace tessmoor::platform::web {

class WebCanvas : public Canvas {
public:
    explicit WebCanvas(emscripten::val context) : ctx_(std::move(context)) {}

    void setTransform(double a, double b, double c, double d, double e, double f) override;
    void setFillColor(std::string_view color) override;
    void setFillGradient(const RadialGradient& gradient) override;
    void setStrokeColor(std::string_view color) override;
    void setLineWidth(double width) override;
    void fillRect(double x, double y, double w, double h) override;
    void beginPath() override;
    void moveTo(double x, double y) override;
    void lineTo(double x, double y) override;
    void stroke() override;
    void drawImage(const Image& image, double x, double y) override;

private:
    emscripten::val ctx_;
};

// A canvas element, on the page or offscreen, with its 2D context.
class WebImage : public Image {
public:
    WebImage(emscripten::val element, bool opaque);

    int width() const override;
    int height() const override;
    void resize(int width, int height) override;
    Canvas& context() override { return canvas_; }
    const emscripten::val& element() const { return element_; }

private:
    emscripten::val element_;
    WebCanvas canvas_;
};

}  // namespace tessmoor::platform::web
