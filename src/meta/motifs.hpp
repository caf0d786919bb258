#pragma once

#include <string_view>

#include "canvas.hpp"
#include "meta/meta_types.hpp"

// The thirteen small pictures of seasons and looks, and a look's preview tile.
namespace tessmoor::meta {

// A closed star path around (cx, cy) whose first tip points straight up;
// the caller fills it.
void starPath(platform::Canvas& canvas, double cx, double cy, double radius, int points = 5, double ratio = 0.45);

// Draws the named motif centred on (x, y) at size s; an unknown name draws
// nothing.
void drawMotif(platform::Canvas& canvas, std::string_view motif, double x, double y, double s, std::string_view colour,
               std::string_view second);
inline void drawMotif(platform::Canvas& canvas, std::string_view motif, double x, double y, double s,
                      std::string_view colour) {
    drawMotif(canvas, motif, x, y, s, colour, colour);
}

// A look's preview tile of w x h pixels.
void paintItem(platform::Canvas& canvas, double w, double h, const Palette& palette, std::string_view motif,
               std::string_view style);

}  // namespace tessmoor::meta
