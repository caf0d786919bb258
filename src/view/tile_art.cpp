#include "tile_art.hpp"

#include <algorithm>
#include <cmath>

#include "round_rect.hpp"
#include "rounding.hpp"
#include "tile_kinds.hpp"

namespace tessmoor::view {

namespace {

constexpr std::string_view TILE_BODY = "#e6d6b0";
constexpr std::string_view FACE_OUTLINE = "rgba(0,0,0,.25)";
constexpr std::string_view DIMMING = "rgba(20,24,40,.22)";
constexpr int MIN_DEPTH = 2;

// One sprite: the side and the body peeking out below right of the face,
// the face with its gradient and outline, the motif and the corner numeral.
void paintSprite(platform::Canvas& canvas, int kind, int w, int h, int d, const Theme& theme) {
    const double r = 0.12 * w;

    roundRectPath(canvas, d, d, w, h, r);
    canvas.setFillColor(theme.edge);
    canvas.fill();

    roundRectPath(canvas, d / 2.0, d / 2.0, w, h, r);
    canvas.setFillColor(TILE_BODY);
    canvas.fill();

    roundRectPath(canvas, 0, 0, w, h, r);
    canvas.setFillGradient(platform::Gradient::linear(0, 0, w, h, {{0, theme.face[0]}, {1, theme.face[1]}}));
    canvas.fill();
    canvas.setLineWidth(std::max(1.0, 0.02 * w));
    canvas.setStrokeColor(FACE_OUTLINE);
    canvas.stroke();

    const double m = 0.1 * w;
    drawFace(canvas, kind, m, 1.1 * m, w - 2 * m, h - 2.2 * m);
    drawCornerIndex(canvas, kind, 0, 0, w);
}

// A blocked tile's sprite: the sprite with its face under the dimming.
void paintDimmed(platform::Canvas& canvas, const platform::Image& sprite, int w, int h) {
    canvas.drawImage(sprite, 0, 0);
    roundRectPath(canvas, 0, 0, w, h, 0.12 * w);
    canvas.setFillColor(DIMMING);
    canvas.fill();
}

}  // namespace

SpriteSize spriteSize(double w, double h, double d) {
    return {nearestInteger(w), nearestInteger(h), std::max(MIN_DEPTH, nearestInteger(d))};
}

TileArt::TileArt(platform::Page& page) : page_(page) {}

const SpriteCache& TileArt::buildTiles(double w, double h, double d, const Theme& theme) {
    const auto [width, height, depth] = spriteSize(w, h, d);
    if (holds(width, height, depth, theme.id)) return art_;

    // Images already made keep their place and are cleared by the new size.
    for (const auto& image : images_)
        if (image) image->resize(width + depth, height + depth);
    images_.resize(2 * KIND_COUNT);
    art_.faces.resize(KIND_COUNT);
    art_.dimmed.resize(KIND_COUNT);
    painted_.assign(images_.size(), false);
    theme_ = theme;
    art_.w = width;
    art_.h = height;
    art_.d = depth;
    art_.theme = theme.id;
    return art_;
}

const platform::Image* TileArt::face(int kind) {
    if (kind < 0 || kind >= static_cast<int>(art_.faces.size())) return nullptr;
    const auto index = static_cast<std::size_t>(kind);
    platform::Image& image = imageAt(index);
    if (!painted_[index]) {
        paintSprite(image.context(), kind, art_.w, art_.h, art_.d, theme_);
        painted_[index] = true;
    }
    return &image;
}

const platform::Image* TileArt::dimmedFace(int kind) {
    const platform::Image* sprite = face(kind);
    if (!sprite) return nullptr;
    const auto index = static_cast<std::size_t>(KIND_COUNT + kind);
    platform::Image& image = imageAt(index);
    if (!painted_[index]) {
        paintDimmed(image.context(), *sprite, art_.w, art_.h);
        painted_[index] = true;
    }
    return &image;
}

bool TileArt::holds(int w, int h, int d, std::string_view themeId) const {
    return !art_.faces.empty() && art_.w == w && art_.h == h && art_.d == d && art_.theme == themeId;
}

// The image of a sprite (faces by kind, then dimmed faces), made when it is
// first asked for: a page that shows few kinds, or none, makes few images.
platform::Image& TileArt::imageAt(std::size_t index) {
    std::unique_ptr<platform::Image>& image = images_[index];
    if (!image) {
        image = page_.createImage(art_.w + art_.d, art_.h + art_.d);
        const auto kinds = static_cast<std::size_t>(KIND_COUNT);
        (index < kinds ? art_.faces : art_.dimmed)[index % kinds] = image.get();
    }
    return *image;
}

}  // namespace tessmoor::view
