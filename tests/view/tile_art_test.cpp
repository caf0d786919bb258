/*
 * Checks the cache of tile sprites, a plain and a dimmed one for each of 42 kinds. A build fixes
 * the rounded sizes and the theme and clears the images left from an earlier build, but paints
 * nothing; a sprite is made and painted when it is first asked for. A build with equal rounded
 * sizes and the same theme id leaves the sprites as they are. The fake page lists the images in
 * order of creation and each records its calls, which is how the tests count images and notice
 * repaints.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "fake/fake_page.hpp"
#include "tile_art.hpp"

using namespace tessmoor;
using platform::fake::FakePage;
using platform::fake::RecordingCanvas;
using platform::fake::RecordingImage;
using view::THEMES;

namespace {

const view::Theme& IVORY = THEMES[0];
const view::Theme& JADE = THEMES[1];

// Leaves a mark in every sprite, so that a repaint (which clears) shows.
void markAll(FakePage& page) {
    for (RecordingImage* image : page.createdImages) image->recorder.calls.push_back("marker");
}

// True as soon as one image still holds the marker, so a false result means that every image was
// cleared.
bool anyMarked(const FakePage& page) {
    return std::any_of(page.createdImages.begin(), page.createdImages.end(), [](const RecordingImage* image) {
        return std::find(image->recorder.calls.begin(), image->recorder.calls.end(), "marker") !=
               image->recorder.calls.end();
    });
}

// Asks for every sprite, so that each is made and painted.
void askAll(view::TileArt& art) {
    // Asking for the dimmed sprite is enough, since it is copied from the face sprite and so makes
    // that one as well.
    for (int kind = 0; kind < 42; ++kind) art.dimmedFace(kind);
}

// The recording behind a sprite the art gave out.
RecordingImage& recorded(const platform::Image* sprite) {
    // The art gives out const pointers, but the recording belongs to the fake's own type. The
    // sprite must come from a FakePage and must not be null.
    return *dynamic_cast<RecordingImage*>(const_cast<platform::Image*>(sprite));
}

}  // namespace

TEST(TileArt, StartsEmpty) {
    FakePage page;
    view::TileArt art(page);
    EXPECT_EQ(art.art().w, 0);
    EXPECT_EQ(art.art().d, 0);
    EXPECT_TRUE(art.art().faces.empty());
    EXPECT_EQ(art.art().theme, "");
}

TEST(TileArt, BuildsOneSpritePerKindAtTheNearestWholeSize) {
    FakePage page;
    view::TileArt art(page);
    // The cache is a reference to the art's own record, so sprites made later by askAll show up in
    // it without another call.
    const view::SpriteCache& cache = art.buildTiles(45.4, 58.6, 4, IVORY);
    EXPECT_EQ(&cache, &art.art());
    EXPECT_EQ(cache.w, 45);
    EXPECT_EQ(cache.h, 59);
    EXPECT_EQ(cache.d, 4);
    EXPECT_EQ(cache.theme, "ivory");
    EXPECT_TRUE(page.createdImages.empty()) << "no image before one is asked for";
    askAll(art);
    ASSERT_EQ(cache.faces.size(), 42u);
    ASSERT_EQ(cache.dimmed.size(), 42u);
    // 42 faces and 42 dimmed sprites; asking again in the loop below must not add to them.
    ASSERT_EQ(page.createdImages.size(), 84u);
    for (int kind = 0; kind < 42; ++kind) {
        const auto index = static_cast<std::size_t>(kind);
        EXPECT_EQ(cache.faces[index], art.face(kind));
        EXPECT_EQ(cache.dimmed[index], art.dimmedFace(kind));
        EXPECT_NE(cache.faces[index], cache.dimmed[index]);
        for (const platform::Image* sprite : {cache.faces[index], cache.dimmed[index]}) {
            // The image has room for the depth beside the tile: 45 + 4 = 49 wide and 59 + 4 = 63
            // high.
            EXPECT_EQ(sprite->width(), 49);
            EXPECT_EQ(sprite->height(), 63);
        }
    }
}

// A dimmed sprite is its face sprite copied whole with the face's rounded
// shape filled in the dimming over it; asking for it paints the face too.
TEST(TileArt, DimmedSpritesDimTheFaceOfTheirKind) {
    FakePage page;
    view::TileArt art(page);
    art.buildTiles(100, 130, 6, JADE);
    // The first and the last kind, to catch an index that is off at either end.
    for (const int kind : {0, 41}) {
        const RecordingImage& dimmed = recorded(art.dimmedFace(kind));
        const RecordingImage& face = recorded(art.face(kind));
        EXPECT_FALSE(face.recorder.calls.empty()) << "kind " << kind;
        // The copy comes first and the dimming is drawn over it. The path spans 100 by 130 from
        // the corner, so the 6 pixels of depth to the right and below are copied but not dimmed.
        EXPECT_EQ(dimmed.recorder.calls,
                  (std::vector<std::string>{"drawImage " + face.label + " 0 0", "beginPath", "moveTo 12 0",
                                            "arcTo 100 0 100 130 12", "arcTo 100 130 0 130 12", "arcTo 0 130 0 0 12",
                                            "arcTo 0 0 100 0 12", "closePath", "fillStyle rgba(20,24,40,.22)", "fill"}))
            << "kind " << kind;
    }
}

TEST(TileArt, MakesAndPaintsEachSpriteWhenFirstAskedForAndOncePerBuild) {
    FakePage page;
    view::TileArt art(page);
    EXPECT_EQ(art.face(0), nullptr) << "before the first build";
    art.buildTiles(45, 59, 4, IVORY);
    EXPECT_TRUE(page.createdImages.empty());

    const platform::Image* sprite = art.face(7);
    ASSERT_EQ(page.createdImages.size(), 1u) << "only the sprite asked for";
    EXPECT_EQ(sprite, page.createdImages[0]);
    // The number of calls stands for one full painting; a second painting without a clear would
    // raise it.
    const std::size_t painted = page.createdImages[0]->recorder.calls.size();
    EXPECT_GT(painted, 0u);
    EXPECT_EQ(art.face(7), sprite);
    EXPECT_EQ(page.createdImages[0]->recorder.calls.size(), painted) << "painted once";
    EXPECT_EQ(page.createdImages.size(), 1u);

    art.buildTiles(45, 59, 4, JADE);
    // The build itself empties the recording, before the sprite is asked for again.
    EXPECT_TRUE(page.createdImages[0]->recorder.calls.empty()) << "cleared by the new build";
    EXPECT_EQ(art.face(7), sprite) << "the same image";
    // The theme changes colours and not the number of calls, so the count after one fresh painting
    // equals the first.
    EXPECT_EQ(page.createdImages[0]->recorder.calls.size(), painted) << "painted anew";
    EXPECT_EQ(page.createdImages.size(), 1u);
}

TEST(TileArt, GivesNoSpriteForAKindWithoutOne) {
    FakePage page;
    view::TileArt art(page);
    art.buildTiles(45, 59, 4, IVORY);
    // The values just outside 0 to 41 and one far beyond; each must give null and not read past
    // the lists.
    for (const int kind : {-1, 42, 1000}) {
        EXPECT_EQ(art.face(kind), nullptr) << kind;
        EXPECT_EQ(art.dimmedFace(kind), nullptr) << kind;
    }
}

TEST(TileArt, DepthIsTakenToTheNearestWholePixelAndAtLeastTwo) {
    struct Case {
        double given;
        int depth;
    };
    // Rounding comes before the minimum: 1.2 becomes 1 and is raised to 2, while 2.5 rounds up to
    // 3. Each case has its own page and art, so no earlier build affects it.
    for (const Case c : {Case{1.2, 2}, Case{0, 2}, Case{2.5, 3}, Case{3.49, 3}, Case{8.6, 9}}) {
        FakePage page;
        view::TileArt art(page);
        EXPECT_EQ(art.buildTiles(40, 52, c.given, IVORY).d, c.depth) << c.given;
        EXPECT_EQ(art.face(0)->width(), 40 + c.depth) << c.given;
    }
}

TEST(TileArt, TheSameSizesAndThemeIdReturnTheSpritesWithoutPainting) {
    FakePage page;
    view::TileArt art(page);
    art.buildTiles(45.4, 58.6, 4, IVORY);
    askAll(art);
    // A copy, because the art's list is compared with it after further builds; a reference would
    // be compared with itself.
    const std::vector<platform::Image*> first = art.art().faces;
    markAll(page);

    // Only the edge colour differs here. The build is expected to keep the old sprites, so a theme
    // with changed colours needs an id of its own to be painted.
    view::Theme recoloured = IVORY;  // the id alone names the colours
    recoloured.edge = "#000";
    EXPECT_EQ(art.buildTiles(45, 59, 4, IVORY).faces, first);
    EXPECT_EQ(art.buildTiles(44.6, 59.4, 4.4, IVORY).faces, first) << "equal once rounded";
    EXPECT_EQ(art.buildTiles(45, 59, 4, recoloured).faces, first);
    EXPECT_EQ(page.createdImages.size(), 84u);
    // The marker is still last in every image, so none was cleared or painted by the three builds.
    for (const RecordingImage* image : page.createdImages) EXPECT_EQ(image->recorder.calls.back(), "marker");
}

TEST(TileArt, ANewSizeDepthOrThemeIdRepaintsTheSameImages) {
    FakePage page;
    view::TileArt art(page);
    art.buildTiles(45, 59, 4, IVORY);
    askAll(art);
    const std::vector<platform::Image*> first = art.art().faces;

    struct Change {
        double w;
        double h;
        double d;
        const view::Theme* theme;
    };
    // Each row differs from the build before it in one value, starting from 45, 59, 4 and ivory,
    // so each part of the comparison is tested alone.
    const Change changes[] = {
        {45, 59, 5, &IVORY},  // depth alone
        {45, 59, 5, &JADE},   // theme alone
        {46, 59, 5, &JADE},
        {46, 60, 5, &JADE},
    };
    for (const Change& c : changes) {
        markAll(page);
        const view::SpriteCache& cache = art.buildTiles(c.w, c.h, c.d, *c.theme);
        EXPECT_EQ(cache.faces, first);
        EXPECT_EQ(cache.theme, c.theme->id);
        // No sprite is asked for after the build, so the marks can only have gone through the
        // clearing.
        EXPECT_FALSE(anyMarked(page)) << c.w << "x" << c.h << "+" << c.d << " " << c.theme->id;
        // The existing images already have the new size here, before any is painted again. The
        // sums are whole numbers, so the cast drops nothing.
        EXPECT_EQ(cache.faces[41]->width(), static_cast<int>(c.w + c.d));
        EXPECT_EQ(cache.faces[41]->height(), static_cast<int>(c.h + c.d));
        EXPECT_EQ(cache.dimmed[41]->width(), static_cast<int>(c.w + c.d)) << "the dimmed ones too";
    }
    EXPECT_EQ(page.createdImages.size(), 84u);
}

TEST(TileArt, PaintsSideBodyFaceThenMotifAndCornerNumeral) {
    FakePage page;
    view::TileArt art(page);
    art.buildTiles(100, 130, 6, JADE);
    // Asking for the plain face makes one image only, which is why it is found at index 0 below.
    art.face(0);
    const std::vector<std::string>& calls = page.createdImages[0]->recorder.calls;

    // The order is from back to front, each layer covering part of the one before. With a depth of
    // 6 the side's first point is at 12 + 6 = 18 and the body's at 12 + 3 = 15.
    const std::vector<std::string> tile = {
        // the side, offset by the depth
        "beginPath",
        "moveTo 18 6",
        "arcTo 106 6 106 136 12",
        "arcTo 106 136 6 136 12",
        "arcTo 6 136 6 6 12",
        "arcTo 6 6 106 6 12",
        "closePath",
        "fillStyle #3c9a6b",
        "fill",
        // the body, offset by half the depth
        "beginPath",
        "moveTo 15 3",
        "arcTo 103 3 103 133 12",
        "arcTo 103 133 3 133 12",
        "arcTo 3 133 3 3 12",
        "arcTo 3 3 103 3 12",
        "closePath",
        "fillStyle #e6d6b0",
        "fill",
        // the face
        "beginPath",
        "moveTo 12 0",
        "arcTo 100 0 100 130 12",
        "arcTo 100 130 0 130 12",
        "arcTo 0 130 0 0 12",
        "arcTo 0 0 100 0 12",
        "closePath",
        "fillStyle linear 0 0 100 130 0:#f2fff7 1:#cfeedd",
        "fill",
        "lineWidth 2",
        "strokeStyle rgba(0,0,0,.25)",
        "stroke",
    };
    // Must hold before the list is split, or the iterators below would run past its end.
    ASSERT_GT(calls.size(), tile.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(tile.size())), tile);

    RecordingCanvas expected;  // the motif in the art box inset by a tenth of the width, then the numeral
    // The box leaves 10 at the left and right of the width of 100, and 11 above and below: 11 +
    // 108 + 11 = 130. Drawing through the same functions keeps this test to place and order.
    view::drawFace(expected, 0, 10, 11, 80, 108);
    view::drawCornerIndex(expected, 0, 0, 0, 100);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + static_cast<long>(tile.size()), calls.end()), expected.calls);
}
