#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::platform {

struct ColorStop {
    double offset;
    std::string color;
};

// A two-point gradient: linear from (x0, y0) to (x1, y1), or radial between
// the circles (x0, y0, r0) and (x1, y1, r1).
struct Gradient {
    enum class Kind { Linear, Radial };
    Kind kind;
    double x0, y0, r0;
    double x1, y1, r1;
    std::vector<ColorStop> stops;

    static Gradient linear(double x0, double y0, double x1, double y1, std::vector<ColorStop> stops) {
        return {Kind::Linear, x0, y0, 0, x1, y1, 0, std::move(stops)};
    }
    static Gradient radial(double x0, double y0, double r0, double x1, double y1, double r1,
                           std::vector<ColorStop> stops) {
        return {Kind::Radial, x0, y0, r0, x1, y1, r1, std::move(stops)};
    }
};

enum class FillRule { NonZero, EvenOdd };
enum class TextAlign { Left, Center };
enum class TextBaseline { Top, Middle, Alphabetic };

class Image;

// The 2D drawing calls the game makes, in the canvas's own terms. Angles are
// in radians from the +x axis towards +y.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void save() = 0;
    virtual void restore() = 0;
    virtual void setTransform(double a, double b, double c, double d, double e, double f) = 0;
    virtual void translate(double x, double y) = 0;
    virtual void rotate(double angle) = 0;
    virtual void scale(double x, double y) = 0;
    virtual void setGlobalAlpha(double alpha) = 0;

    virtual void setFillColor(std::string_view color) = 0;
    virtual void setFillGradient(const Gradient& gradient) = 0;
    virtual void setStrokeColor(std::string_view color) = 0;
    virtual void setLineWidth(double width) = 0;
    // Round joins and caps.
    virtual void setRoundLines() = 0;

    virtual void beginPath() = 0;
    virtual void closePath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void arc(double x, double y, double radius, double startAngle, double endAngle) = 0;
    virtual void arcTo(double x1, double y1, double x2, double y2, double radius) = 0;
    virtual void ellipse(double x, double y, double radiusX, double radiusY, double rotation, double startAngle,
                         double endAngle) = 0;
    virtual void quadraticCurveTo(double cx, double cy, double x, double y) = 0;
    virtual void bezierCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
    virtual void rect(double x, double y, double w, double h) = 0;
    virtual void fill(FillRule rule = FillRule::NonZero) = 0;
    virtual void stroke() = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    // Makes the box transparent again.
    virtual void clearRect(double x, double y, double w, double h) = 0;

    // font is a CSS font text such as "700 24px Fredoka, system-ui, sans-serif".
    virtual void setFont(std::string_view font) = 0;
    virtual void setTextAlign(TextAlign align) = 0;
    virtual void setTextBaseline(TextBaseline baseline) = 0;
    virtual void fillText(std::string_view text, double x, double y) = 0;

    // Copies the image at (x, y) with its own pixel size, or scaled to w x h.
    virtual void drawImage(const Image& image, double x, double y) = 0;
    virtual void drawImage(const Image& image, double x, double y, double w, double h) = 0;

    void scaleBy(double ratio) { setTransform(ratio, 0, 0, ratio, 0, 0); }
    void resetTransform() { setTransform(1, 0, 0, 1, 0, 0); }
};

// A surface with its own pixels: the board canvas or an offscreen image.
class Image {
public:
    virtual ~Image() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Resizing clears the pixels and resets the drawing state.
    virtual void resize(int width, int height) = 0;
    virtual Canvas& context() = 0;

    // Resizes only when the size differs: for pictures painted over whole,
    // which need no clearing, since resizing a large canvas is costly.
    // Whether it resized (and so cleared).
    bool sizeFor(int width, int height) {
        if (this->width() == width && this->height() == height) return false;
        resize(width, height);
        return true;
    }
};

}  // namespace tessmoor::platform
