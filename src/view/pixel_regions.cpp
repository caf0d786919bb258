/*
 * Merges pixel areas and trims them to a surface. joinOverlapping finds a partner with overlaps
 * and absorbs it with bounding; a join shortens the list by one, so the search ends.
 */
#include "pixel_regions.hpp"

#include <algorithm>

namespace tessmoor::view {

// Strict comparisons: rectangles that merely touch stay apart, as x 0 with w 10 beside x 10 fails
// 10 < 10.
bool overlaps(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
    const int left = std::min(a.x, b.x);
    const int top = std::min(a.y, b.y);
    return {left, top, std::max(a.x + a.w, b.x + b.w) - left, std::max(a.y + a.h, b.y + b.h) - top};
}

PixelRect insideSurface(const PixelRect& rect, int width, int height) {
    const int left = std::clamp(rect.x, 0, width);
    const int top = std::clamp(rect.y, 0, height);
    // Clamping from left keeps the width from going negative: x -20 with w 5 gives left 0, right
    // 0.
    const int right = std::clamp(rect.x + rect.w, left, width);
    const int bottom = std::clamp(rect.y + rect.h, top, height);
    return {left, top, right - left, bottom - top};
}

// A joined rectangle may reach rectangles that neither part overlapped, so
// each join starts the search again.
std::vector<PixelRect> joinOverlapping(std::vector<PixelRect> rects) {
    for (std::size_t i = 0; i < rects.size();) {
        const auto other = std::find_if(rects.begin() + static_cast<std::ptrdiff_t>(i) + 1, rects.end(),
                                        [&](const PixelRect& r) { return overlaps(rects[i], r); });
        if (other == rects.end()) {
            ++i;
            continue;
        }
        rects[i] = bounding(rects[i], *other);
        // Erase comes after the merge because it invalidates other.
        rects.erase(other);
        i = 0;
    }
    return rects;
}

}  // namespace tessmoor::view
