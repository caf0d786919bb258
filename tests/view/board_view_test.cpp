/*
 * These tests drive a board view against a fake page whose canvases and images record each drawing
 * call as one line of text, so what is painted is checked by reading those lines back. A fixture
 * ties page, tile art, view and board together; a test changes the board or the view, renders a
 * frame with a chosen time step, and inspects the recording or the view's state. A frame normally
 * copies a cached board layer to the screen, and the helpers find that layer, replay transforms
 * and cut recordings at a given call. State builds up within a test: the view keeps its layer,
 * animation clocks and board pointer between renders, so the order of steps in a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>

#include "../engine/fixtures.hpp"
#include "board_view.hpp"
#include "fake/fake_page.hpp"

using namespace tessmoor;
using platform::fake::FakePage;
using platform::fake::RecordingCanvas;
using platform::fake::RecordingImage;
using tessmoor::testing::arrange;

namespace {

// The result is dereferenced unchecked, so pass only ids of layouts that exist.
const Layout& layoutNamed(std::string_view id) { return *findLayout(id); }

// Members are built in the order they are declared: the art needs the page, and the view needs
// both. The view is given the address of the board inside the fixture, so a fixture has to stay
// where it was built.
struct ViewFixture {
    FakePage page;
    view::TileArt art{page};
    view::BoardView view{page, art};
    Board board;

    explicit ViewFixture(std::string_view layout = "pyramid", double w = 400, double h = 800, double ratio = 1)
        : board(layoutNamed(layout), 99, 34) {
        view.layout(w, h, ratio);
        view.setBoard(&board);
    }

    // Coordinates count half tiles, so neighbours in a row differ by 2 in x. The search looks at
    // position alone and therefore finds gone tiles too; a position the layout lacks would
    // dereference the end.
    const Tile& tileAt(int x, int y, int z) {
        return *std::find_if(board.tiles().begin(), board.tiles().end(),
                             [&](const Tile& t) { return t.x == x && t.y == y && t.z == z; });
    }

    // Takes a tile off with the last other tile of its kind, which lies
    // elsewhere on the board.
    void takeOff(const Tile& tile) {
        // Editing the run directly skips the matching rules, so a tile that is still blocked can
        // be taken off as well.
        arrange(board, [&tile](RunSnapshot& run) {
            // Searching from the back gives the last tile of the kind. One at the same x and y is
            // passed over, so the stack above and below the given tile stays as it was.
            const auto partner = std::find_if(run.tiles.rbegin(), run.tiles.rend(), [&](const Tile& t) {
                return t.id != tile.id && t.kind == tile.kind && (t.x != tile.x || t.y != tile.y);
            });
            // A tile's id doubles as its index in the run.
            run.tiles[static_cast<std::size_t>(tile.id)].gone = true;
            partner->gone = true;
        });
    }

    // Matches a pair the board offers, whatever its kinds.
    void matchAPair() {
        // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
        // board unmatched.
        const std::optional<TilePair> pair = board.hint();
        ASSERT_TRUE(pair);
        ASSERT_TRUE(board.match(*pair->first, *pair->second));
    }

    // The image the board layer is drawn into: the one a frame copies.
    RecordingImage& layerImage(const RecordingCanvas& screen) {
        // Takes the most recent copy on the screen, so the last recorded frame must have copied
        // the layer and not drawn tiles live. A canvas keeps the calls of earlier frames, so this
        // still works after a frame that drew nothing.
        const std::string copy = screen.named("drawImage").back();
        for (RecordingImage* image : page.createdImages)
            if (copy.starts_with("drawImage " + image->label + " ")) return *image;
        // ASSERT macros need a void function, so a missing image is reported by throwing.
        throw std::logic_error("no image was copied");
    }
};

// A sprite, dimmed or not, as it lands on the device: its pixel size and where it was
// drawn, and the device box it was drawn into.
struct LandedSprite {
    int width;
    int height;
    double x, y, w, h;
};

// The tolerance absorbs the rounding left when a position is divided by the pixel ratio and
// multiplied by it again.
bool whole(double value) { return std::abs(value - std::round(value)) < 1e-9; }

// Replays the transforms of a recording (the view sets them whole, with
// setTransform, and keeps them with save and restore) to find where each
// sprite lands in device pixels.
std::vector<LandedSprite> landedSprites(const RecordingCanvas& canvas, const view::SpriteCache& art) {
    // Recorded calls name images by label only, so the labels of the faces and dimmed faces tell
    // sprites apart from the table and the layer.
    std::map<std::string, const RecordingImage*> sprites;
    for (const std::vector<platform::Image*>* kinds : {&art.faces, &art.dimmed})
        for (platform::Image* sprite : *kinds) {
            // The cast gives null for a null entry or another image type, and such entries are
            // left out.
            if (const auto* image = dynamic_cast<const RecordingImage*>(sprite)) sprites[image->label] = image;
        }
    // Scale in a and d, shift in e and f. With 1.25, 1.25, 10, 20 a sprite drawn at 8, 8 and 36
    // wide lands at 20, 30 and is 45 wide.
    struct Transform {
        double a, d, e, f;
    };
    std::vector<Transform> saved;
    Transform now{1, 1, 0, 0};
    std::vector<LandedSprite> landed;
    for (const std::string& call : canvas.calls) {
        std::istringstream words(call);
        std::string name;
        words >> name;
        if (name == "save") saved.push_back(now);
        // The comma runs left to right, so the saved transform is copied before it is popped. Each
        // restore needs an earlier save in the same recording.
        if (name == "restore") now = saved.back(), saved.pop_back();
        if (name == "setTransform") {
            // The skew parts b and c are read only to reach the values behind them; the replay
            // assumes an unrotated picture.
            double b, c;
            words >> now.a >> b >> c >> now.d >> now.e >> now.f;
        }
        std::string label;
        // The label is read only for drawImage calls, and copies of anything but a sprite are
        // skipped, so callers can compare the result directly with a list of tiles.
        if (name != "drawImage" || !(words >> label) || !sprites.contains(label)) continue;
        double x, y, w, h;
        words >> x >> y >> w >> h;
        landed.push_back({sprites[label]->width(), sprites[label]->height(), now.a * x + now.e, now.d * y + now.f,
                          now.a * w, now.d * h});
    }
    return landed;
}

}  // namespace

TEST(BoardView, FitsTheBoardBetweenTheBars) {
    struct Case {
        const char* layout;
        double w;
        double h;
        int tw;
        int th;
        int d;
        int ox;
        int oy;
    };
    // In the first case the faces span 8 * 45 = 360 px, from 26 to 386, leaving 14 px on the
    // right. Layer 3 is shifted left by 3 * 4 = 12 px, and 26 - 12 leaves 14 px there too. The
    // 1280 px pyramid balances the same way, with 442 px on each side.
    const Case cases[] = {
        {"pyramid", 400, 800, 45, 58, 4, 26, 183},
        {"turtle", 1280, 720, 32, 41, 3, 518, 129},
        {"pyramid", 1280, 720, 48, 62, 4, 454, 127},
        {"garden", 4000, 4000, 96, 122, 9, 1721, 1652},
    };
    for (const Case& c : cases) {
        ViewFixture f(c.layout, c.w, c.h);
        EXPECT_EQ(f.view.state().tw, c.tw) << c.layout << " " << c.w;
        EXPECT_EQ(f.view.state().th, c.th) << c.layout << " " << c.w;
        EXPECT_EQ(f.view.state().d, c.d) << c.layout << " " << c.w;
        EXPECT_EQ(f.view.state().ox, c.ox) << c.layout << " " << c.w;
        EXPECT_EQ(f.view.state().oy, c.oy) << c.layout << " " << c.w;
    }
}

TEST(BoardView, RemovingTilesNeverMovesTheBoard) {
    ViewFixture f;
    for (int i = 0; i < 10; ++i) f.matchAPair();
    // Laying out again at the same size gives the view the chance to fit afresh. A fit taken from
    // the remaining tiles could give other numbers than the full board's 45, 26 and 183.
    f.view.layout(400, 800, 1);
    EXPECT_EQ(f.view.state().tw, 45);
    EXPECT_EQ(f.view.state().ox, 26);
    EXPECT_EQ(f.view.state().oy, 183);
}

// A 10 px window has no room for the board, so this pins the lower bounds: a tile width of at
// least 1 and a depth of at least 2.
TEST(BoardView, TinyWindowsStillLayOut) {
    ViewFixture f("turtle", 10, 10);
    EXPECT_GE(f.view.state().tw, 1);
    EXPECT_GE(f.view.state().d, 2);
}

TEST(BoardView, PositionsMoveUpAndLeftPerLayer) {
    ViewFixture f;
    const view::Point base = f.view.pos(f.tileAt(0, 0, 0));
    EXPECT_EQ(base.x, 26);
    EXPECT_EQ(base.y, 183);
    // Two half-tile steps make one full tile, 45 px across and 58 px down, and layer 1 then moves
    // back by the depth of 4 px on both axes.
    const view::Point upper = f.view.pos(f.tileAt(2, 2, 1));
    EXPECT_EQ(upper.x, 26 + 45 - 4);
    EXPECT_EQ(upper.y, 183 + 58 - 4);
}

TEST(BoardView, HitsTheTopmostFaceUnderThePoint) {
    ViewFixture f;  // faces 45 x 58 from (26, 183); layer 1 sits 4 px up and left
    struct Case {
        const char* what;
        double x;
        double y;
        const Tile* expected;
    };
    // On shared borders the tile drawn later wins: 71 = 26 + 45 goes to the left tile, since rows
    // are drawn right to left, and 241 = 183 + 58 goes to the lower row. Tile (2, 2, 1) starts at
    // (67, 237), so it covers (80, 250). The faces end at x = 386 and y = 647, so 388 and 649 are
    // just outside them.
    const Case cases[] = {
        {"inside a face", 40, 200, &f.tileAt(0, 0, 0)},
        {"the border between row neighbours: the left tile", 71, 200, &f.tileAt(0, 0, 0)},
        {"the border between rows: the lower row", 40, 241, &f.tileAt(0, 2, 0)},
        {"a higher layer wins where layers overlap", 80, 250, &f.tileAt(2, 2, 1)},
        {"the top left corner of the board", 26, 183, &f.tileAt(0, 0, 0)},
        {"the side of the last tile in a row", 388, 200, nullptr},
        {"the shadow below the last row", 360, 649, nullptr},
        {"the table", 5, 5, nullptr},
    };
    for (const Case& c : cases) EXPECT_EQ(f.view.hit(c.x, c.y), c.expected) << c.what;

    f.takeOff(f.tileAt(2, 2, 1));
    EXPECT_EQ(f.view.hit(80, 250), &f.tileAt(2, 2, 0)) << "gone tiles are not hit";
}

TEST(BoardView, DrawsLowerLayersFirstThenRowsDownThenRightToLeft) {
    ViewFixture f;
    const std::vector<const Tile*> order = f.view.order();
    // Stops the test here if the count is off, as the lines below index into the list.
    ASSERT_EQ(order.size(), 120u);
    EXPECT_EQ(order[0], &f.tileAt(14, 0, 0));
    EXPECT_EQ(order[7], &f.tileAt(0, 0, 0));
    EXPECT_EQ(order[8], &f.tileAt(14, 2, 0));
    // The ground layer holds 8 rows of 8 tiles, so index 64 is the first tile of layer 1, at the
    // right end of its top row.
    EXPECT_EQ(order[64], &f.tileAt(12, 2, 1));
    EXPECT_EQ(order.back(), &f.tileAt(6, 8, 3));
}

TEST(BoardView, LayerKeyFollowsWhatTheLayerShows) {
    ViewFixture f;
    RecordingCanvas screen;
    f.view.render(screen, 0.016);
    const std::string first = f.view.layerKey();
    // A match at position 0 means the key begins with this text: window size and pixel ratio,
    // theme, board origin and tile width, and whether blocked tiles are dimmed. What follows is
    // left open here.
    EXPECT_EQ(first.rfind("400x800x1|ivory|26,183,45|true|", 0), 0u) << first.substr(0, 60);
    // The number of recorded calls serves as a measure of painting: if it stays the same after
    // another frame, the layer was not touched.
    const int paintedLines = static_cast<int>(f.layerImage(screen).recorder.calls.size());
    EXPECT_GT(paintedLines, 120 * 2);

    f.view.render(screen, 0.016);
    EXPECT_EQ(f.view.layerKey(), first);
    EXPECT_EQ(static_cast<int>(f.layerImage(screen).recorder.calls.size()), paintedLines)
        << "a plain frame repaints nothing";

    // Each change works on what the one before left behind, so the undo has to come after the
    // match. The frame in between lets the view take the change in before the key is read again.
    const auto changesKey = [&](const char* what, auto change) {
        const std::string before = f.view.layerKey();
        change();
        f.view.render(screen, 0.016);
        EXPECT_NE(f.view.layerKey(), before) << what;
    };
    changesKey("dimming off", [&] { f.view.setDimBlocked(false); });
    changesKey("another theme", [&] { f.view.setTheme(view::THEMES[2]); });
    changesKey("a match", [&] { f.matchAPair(); });
    changesKey("an undo", [&] { f.board.undo(); });
    changesKey("a shuffle", [&] { f.board.shuffle(); });
    changesKey("a new window size", [&] { f.view.layout(500, 800, 1); });
}

namespace {

// What the board shows of each tile: alive, and free when alive.
std::vector<std::pair<bool, bool>> aliveAndFree(const Board& board) {
    std::vector<std::pair<bool, bool>> flags;
    // A gone tile is never asked whether it is free; it counts as neither alive nor free. Flags
    // are kept in the order of the tiles, so a tile's id finds its entry.
    for (const Tile& t : board.tiles()) flags.emplace_back(!t.gone, !t.gone && board.free(t));
    return flags;
}

// Casting to a reference throws if the background is not a recording image, so a wrong type cannot
// pass unnoticed.
const std::string& tableLabel(ViewFixture& f) { return dynamic_cast<RecordingImage&>(f.view.background()).label; }

// The calls a recording made since it had `from` of them.
RecordingCanvas callsSince(const RecordingCanvas& canvas, std::size_t from) {
    // Copies the tail, so later drawing on the original does not alter it. The start must not
    // exceed the number of calls recorded.
    RecordingCanvas since;
    since.calls.assign(canvas.calls.begin() + static_cast<std::ptrdiff_t>(from), canvas.calls.end());
    return since;
}

}  // namespace

// A match or an undo repaints the sprites of the tiles that went or came
// back and of the neighbours whose dimming changed, joined where they
// overlap, and nothing else.
TEST(BoardView, AMatchOrAnUndoRepaintsOnlyWhereTilesChanged) {
    ViewFixture f("turtle", 1280, 720, 2);
    RecordingCanvas screen;
    f.view.render(screen, 0.016);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"a match", [&] { f.matchAPair(); }},
        {"another match", [&] { f.matchAPair(); }},
        {"an undo", [&] { f.board.undo(); }},
    };
    for (const Step& step : steps) {
        const auto before = aliveAndFree(f.board);
        step.change();
        const auto after = aliveAndFree(f.board);
        // Comparing the flags before and after finds both the tiles that went or came back and the
        // neighbours that became free or blocked. The box of a gone tile counts too, because its
        // old picture has to be painted over.
        std::vector<view::PixelRect> changed;
        for (const Tile& t : f.board.tiles())
            if (before[static_cast<std::size_t>(t.id)] != after[static_cast<std::size_t>(t.id)])
                changed.push_back(f.view.spriteBox(t));
        ASSERT_GE(changed.size(), 2u) << step.what;
        f.view.render(screen, 0.016);
        // The lists are compared in order, so the view has to report its regions in the order that
        // joining the boxes by tile gives.
        EXPECT_EQ(f.view.repaintedRegions(), view::joinOverlapping(changed)) << step.what;
    }
}

// A region is painted on an image of its own from the table up, with every
// alive tile that reaches into it, in drawing order and one to one on whole
// pixels, then copied into the layer where it lies.
TEST(BoardView, ARepaintedRegionHoldsTheTableAndEveryTileReachingIn) {
    ViewFixture f("turtle", 1280, 720, 2);
    RecordingCanvas screen;
    f.view.render(screen, 0.016);
    // The reference is kept across the next frame, so the test also relies on the view painting
    // into the same layer image again.
    RecordingImage& layer = f.layerImage(screen);
    const std::size_t layerCalls = layer.recorder.calls.size();
    f.matchAPair();
    f.view.render(screen, 0.016);
    const std::vector<view::PixelRect>& regions = f.view.repaintedRegions();
    ASSERT_FALSE(regions.empty());
    const std::vector<std::string> copies = callsSince(layer.recorder, layerCalls).named("drawImage");
    ASSERT_EQ(copies.size(), regions.size()) << "the layer itself only takes the regions in";

    // Only the last region is examined: if several regions share one image, it still has the size
    // and the latest painting of the last one.
    const view::PixelRect& last = regions.back();
    // The label starts after the 10 characters of "drawImage " and runs to the next space:
    // "drawImage image7 40 12" gives "image7".
    const std::string patchLabel = copies.back().substr(10, copies.back().find(' ', 10) - 10);
    EXPECT_EQ(copies.back(), "drawImage " + patchLabel + " " + std::to_string(last.x) + " " + std::to_string(last.y));
    const RecordingImage& patch =
        **std::find_if(f.page.createdImages.begin(), f.page.createdImages.end(),
                       [&](const RecordingImage* image) { return image->label == patchLabel; });
    EXPECT_EQ(patch.width(), last.w);
    EXPECT_EQ(patch.height(), last.h);
    // Shifting by minus the region's corner puts that corner at 0, 0 of the patch, so table and
    // tiles can be drawn in layer coordinates.
    const std::string moved = "setTransform 1 0 0 1 " + std::to_string(-last.x) + " " + std::to_string(-last.y);
    // Searches from the back, so that earlier paintings on the same image are left out.
    const auto start = std::find(patch.recorder.calls.rbegin(), patch.recorder.calls.rend(), moved);
    ASSERT_NE(start, patch.recorder.calls.rend());
    // The distance from a reverse iterator to the end is the forward index plus one. For the
    // fourth of five calls it is 4, and 4 - 1 = 3 is its index.
    const RecordingCanvas painting =
        callsSince(patch.recorder, static_cast<std::size_t>(patch.recorder.calls.rend() - start) - 1);
    EXPECT_EQ(painting.named("drawImage").at(0), "drawImage " + tableLabel(f) + " 0 0") << "the table first";

    std::vector<view::PixelRect> expected;
    for (const Tile* t : f.view.order())
        if (view::overlaps(f.view.spriteBox(*t), last)) expected.push_back(f.view.spriteBox(*t));
    std::vector<view::PixelRect> landed;
    // Positions on the patch get the region's corner added back, so they can be compared with
    // sprite boxes on the layer. Comparing whole lists checks the drawing order as well as which
    // tiles are there.
    for (const LandedSprite& sprite : landedSprites(painting, f.art.art())) {
        EXPECT_TRUE(whole(sprite.x) && whole(sprite.y));
        EXPECT_DOUBLE_EQ(sprite.w, sprite.width);
        landed.push_back({static_cast<int>(sprite.x) + last.x, static_cast<int>(sprite.y) + last.y,
                          static_cast<int>(sprite.w), static_cast<int>(sprite.h)});
    }
    EXPECT_EQ(landed, expected);
}

// Changes that reach most tiles, or the table or the fit, paint the layer
// whole: the table, then every alive tile.
TEST(BoardView, ChangesBeyondAFewTilesPaintTheLayerWhole) {
    ViewFixture f("turtle", 1280, 720, 2);
    // The second board is swapped in last, because the shuffle before it acts on the fixture's own
    // board.
    Board other(layoutNamed("turtle"), 5, 34);
    RecordingCanvas screen;
    f.view.render(screen, 0.016);
    struct Change {
        const char* what;
        std::function<void()> change;
    };
    const Change changes[] = {
        {"dimming off", [&] { f.view.setDimBlocked(false); }},
        {"dimming on", [&] { f.view.setDimBlocked(true); }},
        {"another theme", [&] { f.view.setTheme(view::THEMES[2]); }},
        {"a shuffle", [&] { f.board.shuffle(); }},
        {"a new window size", [&] { f.view.layout(1200, 720, 2); }},
        {"repainted faces", [&] { f.view.discardLayer(); }},
        {"another board", [&] { f.view.setBoard(&other); }},
    };
    // Looked up once and used for all changes, including the new window size, so the view must
    // resize this image and not replace it.
    RecordingImage& layer = f.layerImage(screen);
    for (const Change& c : changes) {
        const std::size_t calls = layer.recorder.calls.size();
        const int resizes = layer.resizes;
        c.change();
        f.view.render(screen, 0.016);
        EXPECT_TRUE(f.view.repaintedRegions().empty()) << c.what;
        // After a resize the earlier call count no longer marks where this painting began, so the
        // recording is read from its start.
        const std::vector<std::string> copies =
            callsSince(layer.recorder, layer.resizes == resizes ? calls : 0).named("drawImage");
        // One copy for the table and one for each tile in drawing order; a partial repaint would
        // give fewer.
        ASSERT_EQ(copies.size(), 1 + f.view.order().size()) << c.what;
        EXPECT_EQ(copies[0], "drawImage " + tableLabel(f) + " 0 0") << c.what;
    }
}

// Tiles stay crisp at any pixel ratio: each sprite is copied one to one
// onto whole device pixels, in the board layer and in a live frame, for
// boards with whole and half-tile rows.
TEST(BoardView, SpritesLandOneToOneOnWholeDevicePixels) {
    struct Case {
        const char* layout;
        double w;
        double h;
    };
    const Case cases[] = {{"tower", 1280, 720}, {"tower", 400, 800}, {"pyramid", 1280, 720}, {"turtle", 1280, 720}};
    for (const Case& c : cases) {
        for (const double ratio : {1.0, 1.25, 1.5, 2.0}) {
            ViewFixture f(c.layout, c.w, c.h, ratio);
            RecordingCanvas screen;
            screen.scaleBy(ratio);
            f.view.render(screen, 0.016);
            // The live frame gets a canvas of its own, so it holds no calls from the still frame.
            // A shake makes the view draw the tiles straight to the screen, which checks the
            // second drawing path at the same ratio.
            RecordingCanvas shaken;
            shaken.scaleBy(ratio);
            f.view.shake(f.board.tiles()[3]);
            f.view.render(shaken, 0.01);
            for (const RecordingCanvas* picture : {&f.layerImage(screen).recorder, &shaken}) {
                const std::vector<LandedSprite> landed = landedSprites(*picture, f.art.art());
                // Requiring every tile keeps the loop below from passing on an empty or partial
                // list.
                ASSERT_EQ(landed.size(), f.board.tiles().size()) << c.layout << " at " << ratio;
                for (const LandedSprite& sprite : landed) {
                    const std::string where = std::string(c.layout) + " " + std::to_string(c.w) + " at " +
                                              std::to_string(ratio) + ": " + std::to_string(sprite.x) + "," +
                                              std::to_string(sprite.y);
                    EXPECT_TRUE(whole(sprite.x) && whole(sprite.y)) << where;
                    EXPECT_DOUBLE_EQ(sprite.w, sprite.width) << where;
                    EXPECT_DOUBLE_EQ(sprite.h, sprite.height) << where;
                }
            }
        }
    }
}

// Blocked tiles are drawn with their dimmed sprite, and free ones with
// their face, or all with their face when dimming is off.
TEST(BoardView, DimsOnlyBlockedTilesAndOnlyWhenAsked) {
    ViewFixture f;
    const auto spritesDrawn = [&] {
        RecordingCanvas canvas;
        f.view.drawTiles(canvas, false);
        std::vector<std::string> drawn = canvas.named("drawImage");
        // Cuts each call after the label, because only the choice of sprite matters here and not
        // its position.
        for (std::string& call : drawn) call = call.substr(0, call.find(' ', 10));
        return drawn;
    };
    const auto label = [](const platform::Image* image) {
        return "drawImage " + dynamic_cast<const RecordingImage*>(image)->label;
    };
    std::vector<std::string> dimmed;
    std::vector<std::string> undimmed;
    for (const Tile* t : f.view.order()) {
        dimmed.push_back(label(f.board.free(*t) ? f.art.face(t->kind) : f.art.dimmedFace(t->kind)));
        undimmed.push_back(label(f.art.face(t->kind)));
    }
    // If no tile were blocked, both lists would be equal and the checks below could not tell
    // dimming from no dimming.
    ASSERT_NE(dimmed, undimmed);
    EXPECT_EQ(spritesDrawn(), dimmed);
    f.view.setDimBlocked(false);
    EXPECT_EQ(spritesDrawn(), undimmed);
}

TEST(BoardView, FreeFlagsNeverCarryOverToAnotherBoard) {
    ViewFixture f;
    const Tile& corner = f.tileAt(2, 0, 0);  // held on both sides
    // Asking about the first board beforehand gives the view an answer it could wrongly reuse once
    // the boards are swapped.
    EXPECT_FALSE(f.view.isFree(corner));
    // A board of the same size whose tile 1 is free: the cache must not answer for it.
    Board other(layoutNamed("pyramid"), 5, 34);
    arrange(other, [](RunSnapshot& run) {
        // Tile 0 leaves with a tile of its kind away from tile 1.
        const auto partner = std::find_if(run.tiles.rbegin(), run.tiles.rend(),
                                          [&](const Tile& t) { return t.id > 2 && t.kind == run.tiles[0].kind; });
        // With tile 0 gone, tile 1 is no longer held on that side. The partner has an id above 2,
        // so tiles 1 and 2 both stay.
        run.tiles[0].gone = true;
        partner->gone = true;
    });
    f.view.setBoard(&other);
    EXPECT_TRUE(f.view.isFree(other.tile(1)));
}

TEST(BoardView, HintEndsWhenItsTileIsMatchedOrItsTimeIsUp) {
    ViewFixture f;
    RecordingCanvas canvas;
    f.view.showHint(f.board.hint());
    f.view.render(canvas, 0.1);
    ASSERT_TRUE(f.view.state().hint);
    EXPECT_TRUE(std::any_of(canvas.calls.begin(), canvas.calls.end(),
                            [](const std::string& c) { return c.starts_with("strokeStyle rgba(126,240,255,"); }));

    // The board is changed without telling the view, so the hint can only end because the next
    // frame notices that its tiles are gone.
    f.board.match(*f.view.state().hint->first, *f.view.state().hint->second);
    f.view.render(canvas, 0.016);
    EXPECT_FALSE(f.view.state().hint) << "gone in the next frame, before its time is up";

    // A new hint starts with its full time. It lives through 2.4 s and is over at 2.51 s; had the
    // 0.116 s of the first hint still counted, it would have been over at the first check.
    f.view.showHint(f.board.hint());
    f.view.render(canvas, 2.4);
    EXPECT_TRUE(f.view.state().hint);
    f.view.render(canvas, 0.11);
    EXPECT_FALSE(f.view.state().hint);
}

TEST(BoardView, SelectionIsOutlinedAndFilledHintOnTop) {
    ViewFixture f;
    const std::optional<TilePair> pair = f.board.hint();
    f.view.select(pair->first);
    f.view.showHint(pair);
    RecordingCanvas canvas;
    f.view.render(canvas, 0.016);
    // Style changes are recorded in the order of painting, so an entry further down the list lies
    // on top of those before it.
    std::vector<std::string> styles;
    for (const std::string& call : canvas.calls)
        if (call.starts_with("strokeStyle") || call.starts_with("fillStyle")) styles.push_back(call.substr(0, 40));
    ASSERT_EQ(styles.size(), 4u);
    EXPECT_EQ(styles[0], "strokeStyle #ffcf4a");
    EXPECT_EQ(styles[1], "fillStyle rgba(255,220,100,.18)");
    // The hint colour is compared only up to its last component, which is left open.
    EXPECT_TRUE(styles[2].starts_with("strokeStyle rgba(126,240,255,"));
    EXPECT_TRUE(styles[3].starts_with("strokeStyle rgba(126,240,255,"));
}

// The ring lies just outside the face, under the selection and the hint, so
// that it never hides them.
TEST(BoardView, FocusRingGoesRoundTheFaceUnderTheSelectionAndTheHint) {
    ViewFixture f;
    const std::optional<TilePair> pair = f.board.hint();
    f.view.focus(pair->first);
    f.view.select(pair->first);
    f.view.showHint(pair);
    RecordingCanvas canvas;
    f.view.render(canvas, 0.016);
    std::vector<std::string> strokes;
    for (const std::string& call : canvas.calls)
        if (call.starts_with("strokeStyle")) strokes.push_back(call.substr(0, 30));
    // Two strokes for the ring, one for the selection and two for the hint.
    ASSERT_EQ(strokes.size(), 5u);
    EXPECT_EQ(strokes[0], "strokeStyle rgba(12,16,32,.85)");
    EXPECT_EQ(strokes[1], "strokeStyle #ffffff");
    EXPECT_EQ(strokes[2], "strokeStyle #ffcf4a");

    // The ring is painted before the other outlines, so the first path on the canvas is the
    // ring's. The 7 characters skipped below are "moveTo ".
    const auto ringStart = std::find_if(canvas.calls.begin(), canvas.calls.end(),
                                        [](const std::string& call) { return call.starts_with("moveTo "); });
    std::istringstream words(ringStart->substr(7));
    double x, y;
    words >> x >> y;
    EXPECT_LT(y, f.view.pos(*pair->first).y) << "the ring's top edge above the face";
}

TEST(BoardView, SelectionFollowsTheFaceWhereItIsDrawn) {
    const double ratio = 1.25;
    ViewFixture f("tower", 1280, 720, ratio);
    // Picks a tile whose top falls between device pixels. A y of 182 would be 227.5 at ratio 1.25
    // and has to be drawn at device pixel 228, which is 182.4 before scaling. On a tile that
    // already fits, the test would show nothing.
    const auto betweenPixels = [&](const Tile& t) { return !whole(f.view.pos(t).y * ratio); };
    const Tile& tile = *std::find_if(f.board.tiles().begin(), f.board.tiles().end(), betweenPixels);
    f.view.select(&tile);
    RecordingCanvas screen;
    f.view.render(screen, 0.016);
    const auto fill = std::find(screen.calls.rbegin(), screen.calls.rend(), "fillStyle rgba(255,220,100,.18)");
    const auto isStart = [](const std::string& call) { return call.starts_with("moveTo "); };
    // Goes on backwards from the fill, so the first moveTo it meets starts the path that was
    // filled.
    std::istringstream words(std::find_if(fill, screen.calls.rend(), isStart)->substr(7));
    double x, y;
    words >> x >> y;
    EXPECT_DOUBLE_EQ(y * ratio, std::round(f.view.pos(tile).y * ratio)) << "the top of the face on its device pixel";
}

TEST(BoardView, ShakenTileIsDrawnLiveForAFewTenthsOfASecond) {
    ViewFixture f;
    RecordingCanvas canvas;
    f.view.shake(f.tileAt(2, 0, 0));
    f.view.render(canvas, 0.016);
    EXPECT_EQ(canvas.named("drawImage").size(), 1u + 120u) << "the table, then every tile live";
    RecordingCanvas later;
    // The shake has now run 0.016 + 0.3 = 0.316 s, just past its end.
    f.view.render(later, 0.3);
    EXPECT_EQ(later.named("drawImage").size(), 1u) << "the cached layer again";
}

TEST(BoardView, GhostsGrowRiseFadeAndGo) {
    ViewFixture f;
    const std::optional<TilePair> pair = f.board.hint();
    f.board.match(*pair->first, *pair->second);
    f.view.removed(*pair->first, *pair->second);
    ASSERT_EQ(f.view.state().ghosts.size(), 2u);

    RecordingCanvas early;
    f.view.render(early, 0.1);
    EXPECT_EQ(early.named("fillRect").size(), 12u) << "six sparks per ghost";
    RecordingCanvas late;
    // The clock stands at 0.1 + 0.25 = 0.35 s here, after the sparks but before the ghosts end,
    // and at 0.46 s after the next frame.
    f.view.render(late, 0.25);
    EXPECT_TRUE(late.named("fillRect").empty()) << "sparks end at 0.3 s";
    EXPECT_EQ(f.view.state().ghosts.size(), 2u);
    f.view.render(late, 0.11);
    EXPECT_TRUE(f.view.state().ghosts.empty()) << "ghosts end at 0.45 s";
}

// The view has neither a layout call nor a board here, so a first frame must work without both.
TEST(BoardView, WithoutABoardOnlyTheTableIsCopied) {
    FakePage page;
    view::TileArt art(page);
    view::BoardView view(page, art);
    RecordingCanvas canvas;
    view.render(canvas, 0.016);
    EXPECT_EQ(canvas.named("drawImage"), (std::vector<std::string>{"drawImage image0 0 0"}));
}

namespace {

constexpr double FRAME = 1.0 / 60;

// Whether a frame drew anything on the screen.
bool draws(ViewFixture& f, double dt = FRAME) {
    // A fresh canvas for each call means that any recorded call comes from this frame. Every call
    // also moves the view's animations on by dt.
    RecordingCanvas screen;
    f.view.render(screen, dt);
    return !screen.calls.empty();
}

}  // namespace

TEST(BoardView, AStillPictureIsDrawnOnceAndAgainOnlyWhenItChanges) {
    ViewFixture f;
    ASSERT_TRUE(draws(f));
    EXPECT_FALSE(draws(f)) << "the same picture again";
    EXPECT_FALSE(draws(f, 30)) << "however long since";

    struct Change {
        const char* what;
        std::function<void()> change;
    };
    // The changes build on each other, as the undo takes back the match before it. The pair is
    // matched without calling removed on the view, so no ghosts start and the frame after it can
    // be still.
    const Change changes[] = {
        {"a selection", [&] { f.view.select(&f.tileAt(0, 0, 0)); }},
        {"another selection", [&] { f.view.select(&f.tileAt(14, 0, 0)); }},
        {"no selection", [&] { f.view.select(nullptr); }},
        {"a focus ring", [&] { f.view.focus(&f.tileAt(0, 0, 0)); }},
        {"the focus moved", [&] { f.view.focus(&f.tileAt(14, 0, 0)); }},
        {"no focus", [&] { f.view.focus(nullptr); }},
        {"dimming off", [&] { f.view.setDimBlocked(false); }},
        {"another theme", [&] { f.view.setTheme(view::THEMES[1]); }},
        {"a matched pair", [&] { f.matchAPair(); }},
        {"an undo", [&] { f.board.undo(); }},
        {"a shuffle", [&] { f.board.shuffle(); }},
        {"a new window size", [&] { f.view.layout(500, 800, 1); }},
        {"a new pixel ratio", [&] { f.view.layout(500, 800, 2); }},
        {"repainted faces", [&] { f.view.discardLayer(); }},
    };
    for (const Change& c : changes) {
        c.change();
        EXPECT_TRUE(draws(f)) << c.what;
        EXPECT_FALSE(draws(f)) << "then nothing after " << c.what;
    }

    f.view.select(&f.tileAt(0, 0, 0));
    ASSERT_TRUE(draws(f));
    // The view still holds a pointer to this tile and is not told that it went; the outline has to
    // vanish because the tile is gone from the board.
    f.takeOff(f.tileAt(0, 0, 0));
    EXPECT_TRUE(draws(f)) << "the selected tile gone";

    f.view.focus(&f.tileAt(2, 0, 0));
    ASSERT_TRUE(draws(f));
    f.takeOff(f.tileAt(2, 0, 0));
    EXPECT_TRUE(draws(f)) << "the focused tile gone";
    EXPECT_FALSE(draws(f)) << "then nothing, though the view still remembers it";
}

// Each animation draws every frame while it runs, then the still picture
// once, then nothing.
TEST(BoardView, EveryAnimationDrawsEachFrameUntilItEnds) {
    struct Animation {
        const char* what;
        double seconds;
        std::function<void(ViewFixture&)> start;
    };
    const Animation animations[] = {
        {"a hint pulse", view::HINT_SECONDS, [](ViewFixture& f) { f.view.showHint(f.board.hint()); }},
        {"a shake", 0.3, [](ViewFixture& f) { f.view.shake(f.tileAt(2, 0, 0)); }},
        {"ghosts and sparks", 0.45,
         [](ViewFixture& f) {
             const std::optional<TilePair> pair = f.board.hint();
             f.board.match(*pair->first, *pair->second);
             f.view.removed(*pair->first, *pair->second);
         }},
    };
    for (const Animation& a : animations) {
        // A new fixture for each animation, so that no clock or missing tile is left over from the
        // one before.
        ViewFixture f;
        ASSERT_TRUE(draws(f));
        a.start(f);
        int frames = 0;
        // The view stops animating within the frame that passes the end, and that same frame
        // paints the still picture. This is why the next call is expected to draw nothing.
        while (f.view.animating()) {
            ASSERT_TRUE(draws(f)) << a.what << " at frame " << frames;
            ++frames;
        }
        // Time moves in whole frames, so the end can fall a little late: a shake of 0.3 s takes
        // about 18 frames, and two either way are allowed.
        EXPECT_NEAR(frames * FRAME, a.seconds, 2 * FRAME) << a.what;
        EXPECT_FALSE(draws(f)) << a.what << ": its last frame drew the still picture";
    }
}

TEST(BoardView, WithoutABoardTheTableIsDrawnOncePerSize) {
    FakePage page;
    view::TileArt art(page);
    view::BoardView view(page, art);
    RecordingCanvas screen;
    view.render(screen, FRAME);
    view.render(screen, FRAME);
    // Both frames went to the same canvas, so a count of one means that the second drew nothing.
    // The new size then adds exactly one more copy.
    EXPECT_EQ(screen.named("drawImage").size(), 1u);
    EXPECT_FALSE(view.animating());
    view.layout(500, 800, 1);
    view.render(screen, FRAME);
    EXPECT_EQ(screen.named("drawImage").size(), 2u);
}
