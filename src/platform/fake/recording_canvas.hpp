#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"

namespace tessmoor::platform::fake {

// Records every drawing call as one line of text, numbers in their
// shortest form: "fillRect 0 0 400 800".
class RecordingCanvas : public Canvas {
public:
    std::vector<std::string> calls;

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
    void record(std::string name, std::initializer_list<double> numbers);
};

// An image whose drawing is recorded; `label` names it in drawImage lines.
class RecordingImage : public Image {
public:
    explicit RecordingImage(std::string label, int width = 0, int height = 0)
        : label(std::move(label)), width_(width), height_(height) {}

    std::string label;
    RecordingCanvas recorder;
    int resizes = 0;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) override;
    Canvas& context() override { return recorder; }

private:
    int width_;
    int height_;
};

}  // namespace tessmoor::platform::fake
