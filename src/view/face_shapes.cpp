/*
 * Turns simple shapes into canvas path calls. The fill and stroke helpers begin a path of their
 * own, dropping any path the caller had begun, and use the colours and line width already set.
 */
#include "face_shapes.hpp"

#include <cmath>

namespace tessmoor::view {

double radiansFromDegrees(double degrees) { return degrees * FULL_TURN / 360; }

// With y growing downwards, an angle of -90 degrees points straight up.
Point polar(Point centre, double distance, double angle) {
    return {centre.x + distance * std::cos(angle), centre.y + distance * std::sin(angle)};
}

void fillDisc(platform::Canvas& canvas, Point centre, double radius) {
    canvas.beginPath();
    canvas.arc(centre.x, centre.y, radius, 0, FULL_TURN);
    canvas.fill();
}

// Leaves the path current without painting it, so a caller can both fill and stroke the same
// outline.
void polygonPath(platform::Canvas& canvas, std::initializer_list<Point> corners) {
    canvas.beginPath();
    // The first corner must move the pen, not draw to it; closePath adds the last side.
    bool first = true;
    for (const Point& corner : corners) {
        if (first)
            canvas.moveTo(corner.x, corner.y);
        else
            canvas.lineTo(corner.x, corner.y);
        first = false;
    }
    canvas.closePath();
}

void fillLens(platform::Canvas& canvas, Point from, Point control1, Point to, Point control2) {
    canvas.beginPath();
    canvas.moveTo(from.x, from.y);
    canvas.quadraticCurveTo(control1.x, control1.y, to.x, to.y);
    canvas.quadraticCurveTo(control2.x, control2.y, from.x, from.y);
    canvas.closePath();
    canvas.fill();
}

void strokeLine(platform::Canvas& canvas, Point from, Point to) {
    canvas.beginPath();
    canvas.moveTo(from.x, from.y);
    canvas.lineTo(to.x, to.y);
    canvas.stroke();
}

}  // namespace tessmoor::view
