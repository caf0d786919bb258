#pragma once

#include <vector>

namespace tessmoor::view {

// A rectangle of whole device pixels.
struct PixelRect {
    int x;
    int y;
    int w;
    int h;

    bool operator==(const PixelRect&) const = default;
};

bool overlaps(const PixelRect& a, const PixelRect& b);

// The smallest rectangle holding both.
PixelRect bounding(const PixelRect& a, const PixelRect& b);

// The part of the rectangle inside a width x height surface; empty (w or h
// zero) when none is.
PixelRect insideSurface(const PixelRect& rect, int width, int height);

// Joins rectangles that overlap into their bounding rectangle, again and
// again, until no two of the rectangles left overlap.
std::vector<PixelRect> joinOverlapping(std::vector<PixelRect> rects);

}  // namespace tessmoor::view
