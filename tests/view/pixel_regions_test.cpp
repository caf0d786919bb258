/*
 * Checks the arithmetic that joins overlapping pixel rectangles and clips one to a surface, with
 * each rectangle written as x, y, width, height.
 */
#include "pixel_regions.hpp"

#include <gtest/gtest.h>

using tessmoor::view::insideSurface;
using tessmoor::view::joinOverlapping;
using tessmoor::view::PixelRect;

TEST(PixelRegions, JoinsOnlyRectanglesThatOverlap) {
    struct Case {
        const char* what;
        std::vector<PixelRect> rects;
        std::vector<PixelRect> joined;
    };
    // A joined rectangle is compared again with the rest. In the case of the earlier one, the last
    // two join to {0, 0, 18, 10}, which now reaches {15, 8, 5, 5} and grows to {0, 0, 20, 13}.
    const Case cases[] = {
        {"none", {}, {}},
        {"apart", {{0, 0, 10, 10}, {20, 0, 5, 5}}, {{0, 0, 10, 10}, {20, 0, 5, 5}}},
        {"sharing an edge only", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 10, 10}, {10, 0, 10, 10}}},
        {"overlapping by a pixel", {{0, 0, 10, 10}, {9, 9, 10, 10}}, {{0, 0, 19, 19}}},
        {"one inside another", {{0, 0, 10, 10}, {2, 2, 3, 3}}, {{0, 0, 10, 10}}},
        {"the same twice", {{4, 4, 6, 6}, {4, 4, 6, 6}}, {{4, 4, 6, 6}}},
        // The first overlaps neither of the others, but it does their join.
        {"a join reaching an earlier one", {{15, 8, 5, 5}, {0, 0, 10, 10}, {8, 0, 10, 5}}, {{0, 0, 20, 13}}},
        {"a chain", {{0, 0, 10, 10}, {30, 0, 10, 10}, {8, 0, 24, 4}}, {{0, 0, 40, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(joinOverlapping(c.rects), c.joined) << c.what;
}

TEST(PixelRegions, KeepsToTheSurface) {
    struct Case {
        const char* what;
        PixelRect rect;
        PixelRect inside;
    };
    // Clipping moves edges and does not shift the rectangle: -5 + 20 leaves the right edge at 15,
    // so the width becomes 15. One wholly outside ends on the border with a zero width or height.
    const Case cases[] = {
        {"inside", {10, 10, 20, 20}, {10, 10, 20, 20}},
        {"over the top left", {-5, -3, 20, 20}, {0, 0, 15, 17}},
        {"over the bottom right", {90, 40, 20, 20}, {90, 40, 10, 10}},
        {"beyond the right", {120, 10, 20, 20}, {100, 10, 0, 20}},
        {"above the top", {10, -40, 20, 20}, {10, 0, 20, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(insideSurface(c.rect, 100, 50), c.inside) << c.what;
}
