#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tessmoor::platform {

struct ColorStop {
    double offset;
    std::string color;
};

struct RadialGradient {
    double x0, y0, r0;
    double x1, y1, r1;
    std::vector<ColorStop> stops;
};

class Image;

// The 2D drawing calls the game makes, in the canvas's own terms.
class Canvas {
public:
    virtual ~Canvas() = default;

    virtual void setTransform(double a, double b, double c, double d, double e, double f) = 0;
    virtual void setFillColor(std::string_view color) = 0;
    virtual void setFillGradient(const RadialGradient& gradient) = 0;
    virtual void setStrokeColor(std::string_view color) = 0;
    virtual void setLineWidth(double width) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    virtual void beginPath() = 0;
    virtual void moveTo(double x, double y) = 0;
    virtual void lineTo(double x, double y) = 0;
    virtual void stroke() = 0;
    // Copies the image with its own pixel size at (x, y).
    virtual void drawImage(const Image& image, double x, double y) = 0;

    void scaleBy(double ratio) { setTransform(ratio, 0, 0, ratio, 0, 0); }
    void resetTransform() { setTransform(1, 0, 0, 1, 0, 0); }
};

// A surface with its own pixels: the board canvas or an offscreen image.
class Image {
public:
    virtual ~Image() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // Resizing clears the pixels.
    virtual void resize(int width, int height) = 0;
    virtual Canvas& context() = 0;
};

}  // namespace tessmoor::platform
