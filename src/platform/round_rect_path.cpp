/*
 * Traces the box's outline with four arcTo calls, each drawing the straight edge up to its corner
 * as well.
 */
#include "round_rect_path.hpp"

namespace tessmoor::platform {

void roundRectPath(Canvas& canvas, double x, double y, double w, double h, double r) {
    canvas.beginPath();
    canvas.moveTo(x + r, y);
    canvas.arcTo(x + w, y, x + w, y + h, r);
    canvas.arcTo(x + w, y + h, x, y + h, r);
    canvas.arcTo(x, y + h, x, y, r);
    canvas.arcTo(x, y, x + w, y, r);
    canvas.closePath();
}

}  // namespace tessmoor::platform
