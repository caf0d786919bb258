/*
 * Gives drawing code a canvas and an image without pixels of their own: what is drawn is kept as
 * text. A RecordingImage owns its RecordingCanvas and hands it out through context(), so code that
 * knows just Image and Canvas fills `recorder.calls`. When such an image is drawn onto another
 * recording canvas, that canvas reads its size and label, not its recorded lines.
 */
#pragma once

#include <string>
#include <vector>

#include "canvas.hpp"

namespace tessmoor::platform::fake {

// Records every drawing call as one line of text, numbers in their
// shortest form: "fillRect 0 0 400 800". Drawing an image without pixels
// throws std::invalid_argument, as a browser throws.
class RecordingCanvas : public Canvas {
public:
    // Oldest first. Public, so it can be read or cleared between steps; the canvas itself only
    // appends.
    std::vector<std::string> calls;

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
    void drawImage(const Image& image, double x, double y) override;
    void drawImage(const Image& image, double x, double y, double w, double h) override;

    // The calls whose line starts with this word.
    std::vector<std::string> named(std::string_view name) const;

private:
    void record(std::string name, std::initializer_list<double> numbers);
};

// An image whose drawing is recorded; `label` names it in drawImage lines.
class RecordingImage : public Image {
public:
    // Inside the initializers `label` means the parameter, which is moved into the member of the
    // same name. With the default size of 0 x 0 the image cannot be drawn until a resize gives it
    // pixels.
    explicit RecordingImage(std::string label, int width = 0, int height = 0)
        : label(std::move(label)), width_(width), height_(height) {}

    std::string label;
    RecordingCanvas recorder;
    // Counts calls of resize(), same size or not; the size given to the constructor does not
    // count.
    int resizes = 0;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void resize(int width, int height) override;
    // The same canvas on every call; the reference is good as long as the image lives.
    Canvas& context() override { return recorder; }

private:
    int width_;
    int height_;
};

}  // namespace tessmoor::platform::fake
