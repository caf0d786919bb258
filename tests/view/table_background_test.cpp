/*
 * Checks the painted table background and when it is painted again. A fake page hands out images
 * that record their canvas calls as text, so the tests compare strings instead of pixels. The
 * background keeps one image and a key made of width, height, pixel ratio and theme id; a request
 * with the same key returns the image untouched, another key resizes and repaints it. The last
 * test covers the theme lookup by id.
 */
#include <gtest/gtest.h>

#include "fake/fake_page.hpp"
#include "table_background.hpp"

using namespace tessmoor;
using platform::fake::FakePage;
using platform::fake::RecordingImage;

TEST(TableBackground, PaintsGradientAndLatticeAtDeviceSize) {
    FakePage page;
    view::TableBackground background(page);
    auto& image = static_cast<RecordingImage&>(background.image(100, 40, 2, view::THEMES[0]));
    EXPECT_EQ(background.key(), "100x40x2|ivory");
    EXPECT_EQ(image.width(), 200);
    EXPECT_EQ(image.height(), 80);
    const std::vector<std::string>& calls = image.recorder.calls;
    ASSERT_GE(calls.size(), 5u);
    // The scale by the ratio comes first, so that the later calls can use the 100 by 40 layout
    // size on a 200 by 80 image.
    EXPECT_EQ(calls[0], "setTransform 2 0 0 2 0 0");
    EXPECT_EQ(calls[1], "fillStyle radial 50 18 0 50 18 75 0:#1f6b5a 1:#0c3a30");
    EXPECT_EQ(calls[2], "fillRect 0 0 100 40");
    EXPECT_EQ(calls[3], "strokeStyle rgba(255,255,255,.04)");
    EXPECT_EQ(calls[4], "lineWidth 1");
    // e runs from -40 in steps of 36 while below 100: -40, -4, 32, 68.
    const std::vector<std::string> lattice(calls.begin() + 5, calls.end());
    // Each e gives two strokes that cross, from (e, 0) to (e + 40, 40) and from (e + 40, 0) to (e,
    // 40), 40 being the height.
    const std::vector<std::string> expected = {
        "beginPath", "moveTo -40 0", "lineTo 0 40",   "stroke", "beginPath", "moveTo 0 0",   "lineTo -40 40", "stroke",
        "beginPath", "moveTo -4 0",  "lineTo 36 40",  "stroke", "beginPath", "moveTo 36 0",  "lineTo -4 40",  "stroke",
        "beginPath", "moveTo 32 0",  "lineTo 72 40",  "stroke", "beginPath", "moveTo 72 0",  "lineTo 32 40",  "stroke",
        "beginPath", "moveTo 68 0",  "lineTo 108 40", "stroke", "beginPath", "moveTo 108 0", "lineTo 68 40",  "stroke",
    };
    EXPECT_EQ(lattice, expected);
}

TEST(TableBackground, RepaintsOnlyWhenItsKeyChanges) {
    FakePage page;
    view::TableBackground background(page);
    platform::Image* first = &background.image(400, 800, 1, view::THEMES[0]);
    ASSERT_EQ(page.createdImages.size(), 1u);
    RecordingImage& image = *page.createdImages[0];
    // The marker stays the last call as long as nothing is painted after it.
    image.recorder.calls.push_back("marker");

    EXPECT_EQ(&background.image(400, 800, 1, view::THEMES[0]), first);
    EXPECT_EQ(image.recorder.calls.back(), "marker") << "same key: not painted again";

    struct Change {
        double w;
        double h;
        double ratio;
        int theme;
        const char* key;
        int pixelWidth;
    };
    // The key keeps the size as given while the image needs whole pixels: 333.3 * 1.5 = 499.95
    // gives a width of 500.
    const Change changes[] = {
        {400, 800, 1, 1, "400x800x1|jade", 400},
        {400, 800, 1.5, 1, "400x800x1.5|jade", 600},
        {333.3, 800, 1.5, 1, "333.3x800x1.5|jade", 500},
        {333.3, 801, 1.5, 4, "333.3x801x1.5|gold", 500},
    };
    for (const Change& c : changes) {
        EXPECT_EQ(&background.image(c.w, c.h, c.ratio, view::THEMES[static_cast<std::size_t>(c.theme)]), first);
        EXPECT_EQ(background.key(), c.key);
        EXPECT_EQ(image.width(), c.pixelWidth) << c.key;
        EXPECT_NE(image.recorder.calls.back(), "marker");
        // Marks the image again, so that the next row can tell its own repaint from this one.
        image.recorder.calls.push_back("marker");
    }
    EXPECT_EQ(page.createdImages.size(), 1u) << "the one image is reused";
}

TEST(Themes, LookupFallsBackToIvory) {
    EXPECT_EQ(view::themeById("night").name, "Night");
    EXPECT_EQ(view::themeById("gold").stars, 140);
    EXPECT_EQ(view::themeById("nowhere").id, "ivory");
    EXPECT_EQ(view::themeById("").id, "ivory");
}
