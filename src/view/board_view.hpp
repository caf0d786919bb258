#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board.hpp"
#include "canvas.hpp"
#include "page.hpp"
#include "pixel_regions.hpp"
#include "table_background.hpp"
#include "themes.hpp"
#include "tile_art.hpp"

namespace tessmoor::view {

// How long a hint stays outlined, in seconds.
inline constexpr double HINT_SECONDS = 2.5;

struct Point {
    double x;
    double y;
};

// A rectangle in logical pixels.
struct Box {
    double x;
    double y;
    double w;
    double h;
};

// A matched tile flying off: seconds since removal and where it was then.
struct Ghost {
    const Tile* t;
    double age;
    double x;
    double y;
};

// The height kept free for the heads-up display's top bar.
inline constexpr double TOP_BAR_RESERVE = 110;

// What a board view shows and how it is fitted: read by the game, changed
// only by the view's own operations.
struct ViewState {
    double W = 400;
    double H = 800;
    double dpr = 1;
    double top = TOP_BAR_RESERVE;
    double bottom = 84;
    int tw = 40;
    int th = 52;
    int d = 4;
    int ox = 0;
    int oy = 0;
    int minX = 0;
    int minY = 0;
    const Board* b = nullptr;
    Theme theme = THEMES[0];
    bool dimBlocked = true;
    const Tile* selected = nullptr;
    const Tile* focused = nullptr;  // the keyboard's tile; may be gone or blocked by now
    std::optional<TilePair> hint;
    double hintT = 0;
    std::vector<Ghost> ghosts;
    const Tile* nope = nullptr;
    double nopeT = 0;
    double time = 0;
};

// What the board layer shows of a tile: where its sprite (face, side and
// shadow) lies in device pixels, its kind (-1 when gone) and its dimming.
struct DrawnTile {
    PixelRect sprite;
    int kind;
    bool dimmed;

    bool operator==(const DrawnTile&) const = default;
};

// Draws one board on the window's canvas, fitted between the heads-up
// display's bars, and tells which tile lies under a point. Coordinates are
// logical pixels; cached pictures are made at device resolution. Tiles are
// drawn on whole device pixels, their sprites copied one to one, so that
// they stay crisp at any pixel ratio; hit-testing keeps to the logical
// positions. The view never changes the board.
//
// Its state is its own (kept as a private base, so that the drawing code
// reads it by name); others read it through state() and change it through
// the operations below.
class BoardView : private ViewState {
public:
    BoardView(platform::Page& page, TileArt& art);

    const ViewState& state() const { return *this; }

    // The selected tile, or none.
    void select(const Tile* tile);
    // The tile the keyboard is on, ringed while it is on the board, or none.
    void focus(const Tile* tile);
    // Outlines a pair for a while, or ends the hint shown.
    void showHint(std::optional<TilePair> pair);
    void setTheme(const Theme& look);
    void setDimBlocked(bool dim);

    void setBoard(const Board* board);
    // Keeps the board below this line from the next layout on, and always
    // below the top bar's reserve.
    void keepBelow(double y) { top = std::max(TOP_BAR_RESERVE, y); }
    void layout(double width, double height, double ratio);
    Point pos(const Tile& tile) const;
    // The device pixels a tile's drawing covers: its sprite, which holds its
    // shadow too.
    PixelRect spriteBox(const Tile& tile) const;
    // The centre of a tile's face.
    Point faceCentre(const Tile& tile) const;
    std::vector<const Tile*> order() const;
    // The topmost alive tile whose face contains the point, edges included.
    const Tile* hit(double px, double py) const;
    bool isFree(const Tile& tile);
    void removed(const Tile& a, const Tile& b);
    void shake(const Tile& tile);
    platform::Image& background();
    std::string aliveKey() const;
    platform::Image& boardLayer();
    void drawTiles(platform::Canvas& canvas, bool live);
    // Advances the animations by dt seconds and draws the frame, unless the
    // surface already shows exactly that picture.
    void render(platform::Canvas& canvas, double dt);
    // Advances the animations by dt seconds without drawing, while the board
    // is hidden.
    void elapse(double dt);
    // A hint pulses, a tile shakes or matched tiles fly off: every frame
    // draws anew until they end.
    bool animating() const;

    const std::string& layerKey() const { return layerKey_; }
    // Makes the next frame redraw the board layer, as when the faces were repainted.
    void discardLayer() {
        layerKey_.clear();
        layerTiles_.clear();
        shownKey_.clear();
    }
    // The regions of the board layer the last change repainted, or none
    // when it was painted whole.
    const std::vector<PixelRect>& repaintedRegions() const { return repaintedRegions_; }

private:
    void fit();
    void refreshFreeCache();
    bool cachedFree(const Tile& tile);
    std::string boardLayerKey();
    std::string layerFitKey() const;
    std::vector<DrawnTile> drawnTiles();
    std::optional<std::vector<PixelRect>> changedRegions(const std::vector<DrawnTile>& drawn) const;
    void paintWholeLayer(const platform::Image& table);
    void repaintRegion(const platform::Image& table, const PixelRect& region);
    SpriteSize deviceSprite() const;
    Point devicePos(const Tile& tile, double shift) const;
    Box drawnFace(const Tile& tile) const;
    double shakeShift(const Tile& tile, bool live) const;
    void drawTilesOver(platform::Canvas& canvas, const std::optional<PixelRect>& region, bool live);
    void drawTile(platform::Canvas& canvas, const Tile& tile, const SpriteSize& sprite, bool live);
    void copyOneToOne(platform::Canvas& canvas, const platform::Image& image);
    void advance(double dt);
    void expireHint(double dt);
    std::string stillKey();
    void draw(platform::Canvas& canvas);
    void drawHighlights(platform::Canvas& canvas);
    void drawFocusRing(platform::Canvas& canvas);
    void drawGhosts(platform::Canvas& canvas);
    void drawSparks(platform::Canvas& canvas, const Ghost& ghost);

    platform::Page& page_;
    TileArt& art_;
    TableBackground background_;
    std::vector<signed char> freeCache_;  // by tile id: -1 unknown, 0 blocked, 1 free
    std::string freeKey_;
    std::unique_ptr<platform::Image> layer_;
    std::string layerKey_;
    std::string layerFit_;                     // the table and the fit the layer was painted for
    std::vector<DrawnTile> layerTiles_;        // by tile id, as the layer shows them
    std::vector<PixelRect> repaintedRegions_;  // of the last change, none when painted whole
    std::unique_ptr<platform::Image> patch_;   // where a region is painted before it is copied in
    // What the surface shows: the still key of the last frame drawn, or
    // empty when that frame was animated (or nothing is known to be shown).
    std::string shownKey_;
};

}  // namespace tessmoor::view
