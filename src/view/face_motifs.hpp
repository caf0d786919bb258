#pragma once

#include "canvas.hpp"
#include "face_shapes.hpp"

namespace tessmoor::view {

// The motif of each suit for its number n (as in the tile catalogue),
// painted into the art box.
void paintCircles(platform::Canvas& canvas, int n, const ArtBox& box);
void paintBamboo(platform::Canvas& canvas, int n, const ArtBox& box);
void paintCrown(platform::Canvas& canvas, int n, const ArtBox& box);
void paintWind(platform::Canvas& canvas, int n, const ArtBox& box);
void paintDragon(platform::Canvas& canvas, int n, const ArtBox& box);
void paintFlower(platform::Canvas& canvas, int n, const ArtBox& box);
void paintSeason(platform::Canvas& canvas, int n, const ArtBox& box);

// One of the unnumbered motifs of a suit (a dragon, a season).
using MotifPart = void (*)(platform::Canvas& canvas, const ArtBox& box);

}  // namespace tessmoor::view
