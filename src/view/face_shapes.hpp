#pragma once

#include <initializer_list>
#include <numbers>

#include "canvas.hpp"

namespace tessmoor::view {

struct Point {
    double x;
    double y;
};

// The box a motif is painted into; motifs place their shapes by fractions
// of its width and height.
struct ArtBox {
    double x;
    double y;
    double w;
    double h;

    Point at(Point fraction) const { return {x + fraction.x * w, y + fraction.y * h}; }
    Point centre() const { return at({0.5, 0.5}); }
};

inline constexpr double FULL_TURN = 2 * std::numbers::pi;

double radiansFromDegrees(double degrees);

// The point at this distance from the centre, at an angle in radians
// measured from +x towards +y.
Point polar(Point centre, double distance, double angle);

// Begins a closed path through the corners in order.
void polygonPath(platform::Canvas& canvas, std::initializer_list<Point> corners);

// Each fills one closed shape in the current fill style.
void fillDisc(platform::Canvas& canvas, Point centre, double radius);
// From `from` along a quadratic curve bent by control1 to `to`, and back
// along one bent by control2: a flame's core, a leaf.
void fillLens(platform::Canvas& canvas, Point from, Point control1, Point to, Point control2);

// Strokes one straight line in the current stroke style.
void strokeLine(platform::Canvas& canvas, Point from, Point to);

}  // namespace tessmoor::view
