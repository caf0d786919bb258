#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.hpp"
#include "page.hpp"
#include "themes.hpp"

namespace tessmoor::view {

// The typeface the faces are lettered in, as a font text for loading it.
inline constexpr const char* LETTERING_FONT_PROBE = "700 24px Fredoka";

// The face sprites of one size and theme: one image per tile kind, each
// (w + d) x (h + d) device pixels, face at the top left, side below right;
// and each again with its face dimmed, as a blocked tile is drawn. A sprite
// is made and painted when TileArt first asks for it, so that only the kinds
// a drawn board shows cost their images, pixels and painting.
struct SpriteCache {
    int w = 0;
    int h = 0;
    int d = 0;
    std::vector<platform::Image*> faces;   // indexed by kind id; none until first asked for
    std::vector<platform::Image*> dimmed;  // the same under the dimming of a blocked tile
    std::string theme;                     // id of the theme they were painted with
};

// The whole device pixels a sprite is painted with, for a face of w x h and
// a side of d device pixels: the face to the nearest pixel, the side at
// least 2 pixels. The view draws the sprites at exactly this size.
struct SpriteSize {
    int w;
    int h;
    int d;
};
SpriteSize spriteSize(double w, double h, double d);

// Paints and keeps the tile sprites; only the latest size and theme exist.
class TileArt {
public:
    explicit TileArt(platform::Page& page);

    // Sizes in device pixels. Returns the cache unchanged when it already
    // holds this size, depth and theme id; otherwise its sprites are cleared,
    // to be painted again as they are asked for.
    const SpriteCache& buildTiles(double w, double h, double d, const Theme& theme);
    const SpriteCache& art() const { return art_; }
    // The sprite of a kind, painted now if this build has not painted it
    // yet; none for a kind without a sprite, or before the first build.
    const platform::Image* face(int kind);
    // The same with its face dimmed, as a blocked tile is drawn.
    const platform::Image* dimmedFace(int kind);
    // Makes the next build paint anew, as when the lettering font arrives.
    void discard() { art_.theme.clear(); }

private:
    bool holds(int w, int h, int d, std::string_view themeId) const;
    platform::Image& imageAt(std::size_t index);

    platform::Page& page_;
    std::vector<std::unique_ptr<platform::Image>> images_;
    std::vector<bool> painted_;  // by image: the faces by kind id, then the dimmed ones
    Theme theme_{};              // the colours the current build paints with
    SpriteCache art_;
};

// The motif of a kind inside the art box (x, y, w, h).
void drawFace(platform::Canvas& canvas, int kind, double x, double y, double w, double h);

// The corner numeral of a circle or bamboo tile whose face has its top left
// corner at (x, y) and is faceWidth wide; nothing for other suits.
void drawCornerIndex(platform::Canvas& canvas, int kind, double x, double y, double faceWidth);

// Three concentric discs: radius r in the ink, 0.55 r white, 0.3 r in the ink.
void drawRingPip(platform::Canvas& canvas, double x, double y, double r, std::string_view ink);

}  // namespace tessmoor::view
