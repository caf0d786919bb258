/*
 * Checks the motifs drawn on the tiles from the recorded canvas calls. The helpers read those
 * strings back into shapes with an ink and a position: arcs become discs, the largest discs become
 * pips, and filled paths become sticks or parts of a bird. The tests then go through the groups of
 * kinds by number, from circles to winds, then the corner numerals and the kinds outside the
 * range. Most draw into a box of 100 by 100 at the origin, so coordinates read as percentages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

#include "fake/recording_canvas.hpp"
#include "face_style.hpp"
#include "tile_art.hpp"

using namespace tessmoor;
using platform::fake::RecordingCanvas;

namespace {

// Kinds are numbered in runs: circles 0 to 8, bamboos 9 to 17, crowns 18 to 26, and winds from 27
// to 30.
constexpr int FIRST_BAMBOO = 9;
constexpr int FIRST_CROWN = 18;
constexpr int FIRST_WIND = 27;
constexpr std::string_view BLUE = "#2f5fb3";
constexpr std::string_view GREEN = "#2e9a55";
constexpr std::string_view RED = "#d23a3a";
constexpr std::string_view DARK = "#22283a";

// The numbers after the call's name.
std::vector<double> numbersOf(const std::string& call) {
    // Cuts off the call's name at the first space: "moveTo 12 0" leaves "12 0".
    std::istringstream in(call.substr(call.find(' ') + 1));
    std::vector<double> numbers;
    // Stops at the first word that is not a number, so the call must have its numbers directly
    // after the name.
    for (double n; in >> n;) numbers.push_back(n);
    return numbers;
}

// The last call that starts with the prefix: the setting in force after all the calls.
std::string lastStarting(const std::vector<std::string>& calls, std::string_view prefix) {
    // Goes backwards, since a later setting replaces an earlier one; without a match the result is
    // empty.
    for (auto call = calls.rbegin(); call != calls.rend(); ++call)
        if (call->starts_with(prefix)) return *call;
    return "";
}

struct Shape {
    std::string ink;  // the fill style in force
    double x;         // the arc's centre, or the path's first point
    double y;
    double r;  // the arc's radius; 0 for other paths
};

// Every disc drawn, with its fill style.
std::vector<Shape> discs(const RecordingCanvas& canvas) {
    std::vector<Shape> out;
    std::string ink;
    for (const std::string& call : canvas.calls) {
        // The fill style stays in force across paths, so it is carried along until the next
        // setting. A disc gets the ink set before its arc, so the style has to be set before the
        // arc is drawn.
        if (call.starts_with("fillStyle ")) ink = call.substr(10);
        if (!call.starts_with("arc ")) continue;
        const std::vector<double> n = numbersOf(call);
        out.push_back({ink, n[0], n[1], n[2]});
    }
    return out;
}

// The largest discs: the pips of a circle tile, without their rings.
std::vector<Shape> pips(const RecordingCanvas& canvas) {
    std::vector<Shape> all = discs(canvas);
    double largest = 0;
    // The radii are compared exactly below, so the pips of one face must share the very same
    // radius to be counted together.
    for (const Shape& disc : all) largest = std::max(largest, disc.r);
    std::erase_if(all, [largest](const Shape& disc) { return disc.r < largest; });
    return all;
}

// Every filled path by its first point and fill style.
std::vector<Shape> filledPaths(const RecordingCanvas& canvas) {
    std::vector<Shape> out;
    Shape path{};
    for (const std::string& call : canvas.calls) {
        if (call.starts_with("fillStyle ")) path.ink = call.substr(10);
        // NAN marks a path that has no first point yet. Only the first moveTo replaces it, and a
        // path without one, such as a lone ellipse, keeps it.
        if (call == "beginPath") path.x = path.y = NAN;
        if (call.starts_with("moveTo ") && std::isnan(path.x)) {
            path.x = numbersOf(call)[0];
            path.y = numbersOf(call)[1];
        }
        // The ink is read at the fill and not at the start of the path, so a style set in between
        // counts.
        if (call == "fill") out.push_back(path);
    }
    return out;
}

RecordingCanvas face(int kind, double w = 100, double h = 100) {
    RecordingCanvas canvas;
    view::drawFace(canvas, kind, 0, 0, w, h);
    return canvas;
}

void expectShape(const Shape& actual, std::string_view ink, double x, double y) {
    // The ink must match exactly, while the coordinates are computed and may differ by a rounding
    // error.
    EXPECT_EQ(actual.ink, ink);
    EXPECT_NEAR(actual.x, x, 1e-9);
    EXPECT_NEAR(actual.y, y, 1e-9);
}

}  // namespace

TEST(RingPip, IsThreeDiscsInkWhiteInk) {
    RecordingCanvas canvas;
    view::drawRingPip(canvas, 10, 20, 8, "#abc");
    const std::vector<Shape> rings = discs(canvas);
    ASSERT_EQ(rings.size(), 3u);
    // The inner radii are fixed shares of the outer one: 0.55 * 8 = 4.4 and 0.3 * 8 = 2.4. The
    // discs are listed from the largest to the smallest, as a larger one drawn later would cover
    // the others.
    const Shape expected[] = {{"#abc", 10, 20, 8}, {"#fff", 10, 20, 4.4}, {"#abc", 10, 20, 2.4}};
    for (std::size_t k = 0; k < 3; ++k) {
        expectShape(rings[k], expected[k].ink, expected[k].x, expected[k].y);
        EXPECT_NEAR(rings[k].r, expected[k].r, 1e-9);
    }
}

TEST(CircleFaces, OneIsASingleLargeGreenPip) {
    // A box that is not square shows which side counts: 0.3 * 80 = 24, where the height would give
    // 30.
    const std::vector<Shape> one = pips(face(0, 80, 100));
    ASSERT_EQ(one.size(), 1u);
    expectShape(one[0], GREEN, 40, 50);
    EXPECT_NEAR(one[0].r, 24, 1e-9) << "0.3 of the box's narrower side";
}

TEST(CircleFaces, ThreeRunsBlueGreenRedDownTheDiagonal) {
    const std::vector<Shape> three = pips(face(2));
    ASSERT_EQ(three.size(), 3u);
    expectShape(three[0], BLUE, 25, 25);
    expectShape(three[1], GREEN, 50, 50);
    expectShape(three[2], RED, 75, 75);
}

TEST(CircleFaces, ThePipCountFollowsTheNumber) {
    // Circle kinds start at 0, so the number n is kind n - 1.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(pips(face(n - 1)).size(), static_cast<std::size_t>(n)) << n;
}

TEST(BambooFaces, OddCountsHaveOneRedStickEvenCountsNone) {
    struct Case {
        int n;
        std::vector<std::pair<double, double>> redStickTops;
    };
    // Number one is left out because it is a bird and has its own test. The pairs are the first
    // points of the red sticks, not their centres.
    const Case cases[] = {
        {2, {}}, {3, {{50, 32}}}, {4, {}}, {5, {{50, 38}}}, {6, {}}, {7, {{30, 52.5}}}, {8, {}}, {9, {{50, 40.5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("bamboo " + std::to_string(c.n));
        const std::vector<Shape> sticks = filledPaths(face(FIRST_BAMBOO + c.n - 1));
        // Each stick must be one filled path, or the count and the colours below would not belong
        // to whole sticks.
        ASSERT_EQ(sticks.size(), static_cast<std::size_t>(c.n));
        std::vector<Shape> red;
        for (const Shape& stick : sticks) {
            if (stick.ink == RED)
                red.push_back(stick);
            else
                EXPECT_EQ(stick.ink, GREEN);
        }
        ASSERT_EQ(red.size(), c.redStickTops.size());
        for (std::size_t k = 0; k < red.size(); ++k)
            expectShape(red[k], RED, c.redStickTops[k].first, c.redStickTops[k].second);
    }
}

TEST(BambooFaces, OneIsAGreenBirdWithRedBeakAndTail) {
    const std::vector<Shape> parts = filledPaths(face(FIRST_BAMBOO));
    std::vector<std::string> inks;
    for (const Shape& part : parts) inks.push_back(part.ink);
    // The order is the order of painting, so this also fixes which parts lie on top; the white one
    // comes last.
    EXPECT_EQ(inks, (std::vector<std::string>{"#2e9a55", "#2e9a55", "#d23a3a", "#d23a3a", "#fff"}));
    EXPECT_EQ(face(FIRST_BAMBOO).named("ellipse").size(), 1u);
}

TEST(Lettering, CrownsAndWindsAreCentredAtTheNearestWholePixelSize) {
    struct Case {
        int kind;
        double h;
        std::string_view ink;
        int size;
        const char* text;
        double y;
    };
    // Size and place follow the height: a crown has 0.46 and 0.68 of it, so 50 gives 23 and 34. A
    // wind has 0.52 and 0.56, so 90 gives 46.8, rounded to 47, and 50.4, which is not rounded.
    const Case cases[] = {
        {FIRST_CROWN, 100, RED, 46, "1", 68},     {FIRST_CROWN + 8, 50, RED, 23, "9", 34},
        {FIRST_WIND, 100, DARK, 52, "E", 56},     {FIRST_WIND + 1, 100, DARK, 52, "S", 56},
        {FIRST_WIND + 2, 100, DARK, 52, "W", 56}, {FIRST_WIND + 3, 90, DARK, 47, "N", 50.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const RecordingCanvas canvas = face(c.kind, 100, c.h);
        const std::vector<std::string> texts = canvas.named("fillText");
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(texts[0].starts_with("fillText " + std::string(c.text) + " "));
        // Two cuts are needed: this one removes the call's name, and numbersOf then removes the
        // letter or digit drawn. From "fillText 1 50 68" only 50 and 68 are left.
        const std::vector<double> at = numbersOf(texts[0].substr(texts[0].find(" ") + 1));
        EXPECT_NEAR(at[0], 50, 1e-9);
        EXPECT_NEAR(at[1], c.y, 1e-9);
        const auto call = std::find(canvas.calls.begin(), canvas.calls.end(), texts[0]);
        // Only the calls before the text count, since a setting made after it does not affect what
        // was drawn.
        const std::vector<std::string> before(canvas.calls.begin(), call);
        EXPECT_EQ(lastStarting(before, "fillStyle "), "fillStyle " + std::string(c.ink));
        EXPECT_EQ(lastStarting(before, "font "), "font " + view::letteringFont(c.size));
        EXPECT_EQ(lastStarting(before, "textAlign "), "textAlign center");
        EXPECT_EQ(lastStarting(before, "textBaseline "), "textBaseline middle");
    }
}

TEST(Lettering, FontSizeIsRoundedToWholePixels) {
    EXPECT_EQ(view::letteringFont(24), "700 24px Fredoka, system-ui, sans-serif");
    EXPECT_EQ(view::letteringFont(25.3), "700 25px Fredoka, system-ui, sans-serif");
    // A half is rounded up, so 11.5 gives 12.
    EXPECT_EQ(view::letteringFont(11.5), "700 12px Fredoka, system-ui, sans-serif");
}

TEST(WindFaces, ArrowsPointTheWindsWay) {
    // In the order east, south, west, north. The canvas has y pointing down, so a positive quarter
    // turn goes from right to down, which is south. The strings are compared exactly, so the
    // angles must be printed in full.
    const std::string turns[] = {"rotate 0", "rotate 1.5707963267948966", "rotate 3.141592653589793",
                                 "rotate -1.5707963267948966"};
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(face(FIRST_WIND + n).named("rotate"), std::vector<std::string>{turns[n]}) << "wind " << n;
}

TEST(CornerIndex, OnlyCirclesInBlueAndBamboosInGreen) {
    for (int kind = 0; kind < 42; ++kind) {
        RecordingCanvas canvas;
        view::drawCornerIndex(canvas, kind, 0, 0, 100);
        // Crowns, winds and the kinds after them get no corner numeral, and not even a setting may
        // be changed for them.
        if (kind >= FIRST_CROWN) {
            EXPECT_TRUE(canvas.calls.empty()) << "kind " << kind;
            continue;
        }
        const bool circle = kind < FIRST_BAMBOO;
        // Both suits restart at 1: kind 8 gives 9, and kind 9 gives 1.
        const int n = kind % 9 + 1;
        const std::vector<std::string> expected = {"fillStyle " + std::string(circle ? BLUE : GREEN),
                                                   "font 700 26px Fredoka, system-ui, sans-serif", "textAlign left",
                                                   "textBaseline top", "fillText " + std::to_string(n) + " 6 2"};
        EXPECT_EQ(canvas.calls, expected) << "kind " << kind;
    }
}

TEST(CornerIndex, SitsAtTheFacesCorner) {
    RecordingCanvas canvas;
    view::drawCornerIndex(canvas, 4, 20, 30, 50);
    // The offsets shrink with the width: at 100 they are 6 and 2, so at 50 they are 3 and 1, added
    // to the corner at 20, 30. The font goes from 26 to 13 pixels in the same way.
    EXPECT_EQ(canvas.named("fillText"), std::vector<std::string>{"fillText 5 23 31"});
    EXPECT_EQ(canvas.named("font"), std::vector<std::string>{"font 700 13px Fredoka, system-ui, sans-serif"});
}

TEST(Faces, EveryKindDrawsItsOwnMotif) {
    // Whole call lists are the elements, so two kinds with the same drawing would fall together
    // and leave fewer than 42.
    std::set<std::vector<std::string>> motifs;
    for (int kind = 0; kind < 42; ++kind) {
        const RecordingCanvas canvas = face(kind);
        // At least one call must leave something visible; settings and paths alone do not count.
        EXPECT_FALSE(canvas.named("fill").empty() && canvas.named("stroke").empty() &&
                     canvas.named("fillRect").empty() && canvas.named("fillText").empty())
            << "kind " << kind;
        motifs.insert(canvas.calls);
    }
    EXPECT_EQ(motifs.size(), 42u);
}

TEST(Faces, UnknownKindsDrawNothing) {
    // The nearest values on either side of the valid range from 0 to 41.
    for (int kind : {-1, 42}) {
        RecordingCanvas canvas;
        view::drawFace(canvas, kind, 0, 0, 100, 100);
        view::drawCornerIndex(canvas, kind, 0, 0, 100);
        EXPECT_TRUE(canvas.calls.empty()) << kind;
    }
}
