/*
 * Checks the motif drawings without any pixels: a RecordingCanvas turns each call into a line of
 * text, and the tests count those lines or compare a few of them. Most work on the calls of a
 * single drawMotif, while the last two look at starPath alone and at a whole item preview from
 * paintItem. A change to how the canvas words its calls would therefore break these tests even if
 * the drawing stayed the same.
 */
#include <gtest/gtest.h>

#include "fake/recording_canvas.hpp"
#include "meta/motifs.hpp"

using namespace tessmoor::meta;
using tessmoor::platform::fake::RecordingCanvas;

namespace {

std::vector<std::string> drawn(std::string_view motif) {
    RecordingCanvas canvas;
    // The position comes back as "translate 10 20", and the two colours differ so that a test can
    // tell which one was used first.
    drawMotif(canvas, motif, 10, 20, 5, "#111111", "#222222");
    return canvas.calls;
}

// Matches by prefix, so "fillRect" is found whatever its arguments. The bare word "fill" would
// also catch fillRect and fillStyle.
std::size_t countOf(const std::vector<std::string>& calls, std::string_view word) {
    return std::count_if(calls.begin(), calls.end(),
                         [word](const std::string& call) { return call.starts_with(word); });
}

// Compares whole calls for that reason: only real path fills count, with or without the even-odd
// rule.
std::size_t fills(const std::vector<std::string>& calls) {
    return std::count_if(calls.begin(), calls.end(),
                         [](const std::string& call) { return call == "fill" || call == "fill evenodd"; });
}

}  // namespace

// Each motif's shape in counts of the calls that make it, and its first
// colour; the points themselves are the drawing's business.
TEST(Motifs, DrawEachKindItsShapes) {
    const struct {
        const char* motif;
        std::size_t fills;
        std::size_t strokes;
        const char* firstColour;
    } cases[] = {
        {"snowflake", 0, 6, "strokeStyle #111111"}, {"firework", 12, 1, "strokeStyle #111111"},
        {"crescent", 2, 0, "fillStyle #111111"},    {"lantern", 4, 1, "fillStyle #222222"},
        {"blossom", 6, 0, "fillStyle #111111"},     {"sun", 1, 1, "strokeStyle #222222"},
        {"leaf", 1, 1, "fillStyle #111111"},        {"pumpkin", 6, 2, "fillStyle #111111"},
        {"star", 2, 0, "fillStyle #111111"},        {"heart", 1, 0, "fillStyle #111111"},
        {"gift", 1, 0, "fillStyle #111111"},        {"bat", 1, 0, "fillStyle #111111"},
        {"confetti", 0, 0, "fillStyle #111111"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> calls = drawn(c.motif);
        // Stops the test before the fixed positions below are read from a list that is too short,
        // as an unknown motif would give.
        ASSERT_GE(calls.size(), 4u) << c.motif;
        EXPECT_EQ(calls[0], "save") << c.motif;
        EXPECT_EQ(calls[1], "translate 10 20") << c.motif;
        EXPECT_EQ(calls.back(), "restore") << c.motif;
        EXPECT_EQ(fills(calls), c.fills) << c.motif;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "stroke"), static_cast<long>(c.strokes)) << c.motif;
        // The trailing space in "Style " matches both fillStyle and strokeStyle, whichever is set
        // first.
        const auto colour = std::find_if(calls.begin(), calls.end(), [](const std::string& call) {
            return call.find("Style ") != std::string::npos;
        });
        EXPECT_EQ(*colour, c.firstColour) << c.motif;
    }
    // Rectangles are not counted by fills(), which is why confetti shows 0 fills and 0 strokes in
    // the table and is checked here.
    EXPECT_EQ(countOf(drawn("confetti"), "fillRect"), 1u);
    EXPECT_EQ(countOf(drawn("gift"), "fillRect"), 3u);
    EXPECT_EQ(countOf(drawn("crescent"), "fill evenodd"), 1u);
}

// Not even save and restore may be recorded for an unknown name.
TEST(Motifs, DrawNothingForAnUnknownName) { EXPECT_TRUE(drawn("dragon").empty()); }

TEST(Motifs, StartAStarAtItsTopTip) {
    RecordingCanvas canvas;
    starPath(canvas, 0, 0, 10, 3, 0.5);
    EXPECT_EQ(canvas.calls.front(), "beginPath");
    // Canvas y grows downwards, so the top tip of a star with radius 10 around 0 lies at y = -10.
    EXPECT_TRUE(canvas.calls[1].starts_with("moveTo") && canvas.calls[1].ends_with(" -10")) << canvas.calls[1];
    // Three tips and the three inner corners between them make six points: one moveTo and five
    // lineTo, with closePath drawing the last edge.
    EXPECT_EQ(countOf(canvas.calls, "lineTo"), 5u);
    EXPECT_EQ(canvas.calls.back(), "closePath");
}

TEST(Motifs, FrameDeluxeAndSupporterPreviewsInGold) {
    const Palette palette{"#5b8fd6", "#1c2f5c", "#e8f4ff", "#9fd8ff", "#ffffff"};
    for (const char* style : {"season", "deluxe", "supporter", "shop"}) {
        RecordingCanvas canvas;
        paintItem(canvas, 100, 80, palette, "star", style);
        const bool framed = std::string_view(style) == "deluxe" || std::string_view(style) == "supporter";
        // This gold is not among the palette's colours, so finding it means the frame was drawn.
        EXPECT_EQ(countOf(canvas.calls, "strokeStyle #ffe48a"), framed ? 1u : 0u) << style;
        // The same for all four styles: the frame must neither add a translate nor shift the
        // motifs.
        EXPECT_EQ(countOf(canvas.calls, "translate"), 7u) << style;
        EXPECT_EQ(countOf(canvas.calls, "translate 37 48.8"), 1u) << style;
    }
}
