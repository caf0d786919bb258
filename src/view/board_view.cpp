#include "board_view.hpp"

#include <algorithm>
#include <cmath>

#include "round_rect.hpp"
#include "rounding.hpp"
#include "shortest_decimal.hpp"

namespace tessmoor::view {

using platform::shortestDecimal;

namespace {

constexpr double MAX_UNIT = 96;
constexpr double FACE_HEIGHT = 1.28;  // face height per unit of width
constexpr double DEPTH = 0.09;        // layer offset and side per unit of width
constexpr double CORNER = 0.12;       // corner radius per face width
constexpr double SHAKE_SECONDS = 0.3;
constexpr double GHOST_SECONDS = 0.45;
constexpr double SPARK_SECONDS = 0.3;
constexpr int SPARKS = 6;
constexpr const char* SHADOW = "rgba(0,0,0,.18)";
// Beyond this many sprites to repaint, the whole layer is painted at once.
constexpr std::size_t MAX_REPAINTED_SPRITES = 24;

}  // namespace

BoardView::BoardView(platform::Page& page, TileArt& art) : page_(page), art_(art), background_(page) {}

void BoardView::select(const Tile* tile) { selected = tile; }

void BoardView::focus(const Tile* tile) { focused = tile; }

void BoardView::showHint(std::optional<TilePair> pair) {
    hint = pair;
    hintT = pair ? HINT_SECONDS : 0;
}

void BoardView::setTheme(const Theme& look) { theme = look; }

void BoardView::setDimBlocked(bool dim) { dimBlocked = dim; }

void BoardView::setBoard(const Board* board) {
    b = board;
    selected = nullptr;
    focused = nullptr;
    hint.reset();
    ghosts.clear();
    freeCache_.clear();
    freeKey_.clear();
    layout(W, H, dpr);
}

void BoardView::layout(double width, double height, double ratio) {
    W = width;
    H = height;
    dpr = ratio;
    if (!b || b->tiles().empty()) return;
    fit();
    art_.buildTiles(tw * dpr, th * dpr, d * dpr, theme);
}

// Fits the board over all its tiles, gone ones too, so removing tiles never
// moves it: centred across the window and between the two bars.
void BoardView::fit() {
    int maxX = b->tiles().front().x, maxY = b->tiles().front().y, maxZ = 0;
    minX = maxX;
    minY = maxY;
    for (const Tile& t : b->tiles()) {
        minX = std::min(minX, t.x);
        minY = std::min(minY, t.y);
        maxX = std::max(maxX, t.x);
        maxY = std::max(maxY, t.y);
        maxZ = std::max(maxZ, t.z);
    }
    const double cols = (maxX - minX + 2) / 2.0;
    const double rows = (maxY - minY + 2) / 2.0;
    const double across = W - 16;
    const double band = H - top - bottom - 8;
    double unit = std::min(across / (cols + maxZ * DEPTH + DEPTH), band / (rows * FACE_HEIGHT + maxZ * DEPTH + DEPTH));
    unit = std::clamp(unit, 1.0, MAX_UNIT);  // a window too small for the board still draws it
    tw = static_cast<int>(std::floor(unit));
    th = static_cast<int>(std::floor(unit * FACE_HEIGHT));
    d = std::max(2, nearestInteger(unit * DEPTH));
    const double drawnWidth = cols * tw + maxZ * d;
    const double drawnHeight = rows * th + maxZ * d;
    ox = nearestInteger((W - drawnWidth) / 2 + maxZ * d);
    oy = nearestInteger(top + (band - drawnHeight) / 2 + maxZ * d);
}

Point BoardView::pos(const Tile& tile) const {
    return {ox + (tile.x - minX) * tw / 2.0 - tile.z * d, oy + (tile.y - minY) * th / 2.0 - tile.z * d};
}

Point BoardView::faceCentre(const Tile& tile) const {
    const Point face = pos(tile);
    return {face.x + tw / 2.0, face.y + th / 2.0};
}

std::vector<const Tile*> BoardView::order() const {
    std::vector<const Tile*> tiles;
    if (!b) return tiles;
    for (const Tile& t : b->tiles())
        if (!t.gone) tiles.push_back(&t);
    std::sort(tiles.begin(), tiles.end(), [](const Tile* p, const Tile* q) {
        if (p->z != q->z) return p->z < q->z;
        if (p->y != q->y) return p->y < q->y;
        return p->x > q->x;
    });
    return tiles;
}

const Tile* BoardView::hit(double px, double py) const {
    const std::vector<const Tile*> drawn = order();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Point p = pos(**it);
        if (p.x <= px && px <= p.x + tw && p.y <= py && py <= p.y + th) return *it;
    }
    return nullptr;
}

std::string BoardView::aliveKey() const {
    std::string key;
    if (!b) return key;
    key.reserve(b->tiles().size());
    for (const Tile& t : b->tiles()) key += t.gone ? '0' : '1';
    return key;
}

bool BoardView::isFree(const Tile& tile) {
    refreshFreeCache();
    return cachedFree(tile);
}

// Empties the cache when the alive pattern changed since it was filled.
void BoardView::refreshFreeCache() {
    std::string key = aliveKey();
    if (key == freeKey_) return;
    freeCache_.assign(b->tiles().size(), -1);
    freeKey_ = std::move(key);
}

bool BoardView::cachedFree(const Tile& tile) {
    signed char& flag = freeCache_[static_cast<std::size_t>(tile.id)];
    if (flag < 0) flag = b->free(tile) ? 1 : 0;
    return flag == 1;
}

void BoardView::removed(const Tile& a, const Tile& b2) {
    for (const Tile* t : {&a, &b2}) {
        const Point p = pos(*t);
        ghosts.push_back({t, 0, p.x, p.y});
    }
}

void BoardView::shake(const Tile& tile) {
    nope = &tile;
    nopeT = SHAKE_SECONDS;
}

platform::Image& BoardView::background() { return background_.image(W, H, dpr, theme); }

// The table and the fit: while they stay, a change of tiles repaints the
// layer only where those tiles lie.
std::string BoardView::layerFitKey() const {
    return backgroundKey(W, H, dpr, theme) + "|" + std::to_string(ox) + "," + std::to_string(oy) + "," +
           std::to_string(tw) + "|";
}

std::string BoardView::boardLayerKey() {
    std::string key = layerFitKey() + (dimBlocked ? "true" : "false") + "|";
    for (const Tile& t : b->tiles()) {
        if (t.id > 0) key += ',';
        key += t.gone ? "-" : std::to_string(t.kind);
    }
    return key;
}

platform::Image& BoardView::boardLayer() {
    const platform::Image& table = background();
    std::string key = boardLayerKey();
    if (layer_ && key == layerKey_) return *layer_;
    refreshFreeCache();
    std::vector<DrawnTile> drawn = drawnTiles();
    std::string fit = layerFitKey();
    const std::optional<std::vector<PixelRect>> regions =
        layer_ && fit == layerFit_ ? changedRegions(drawn) : std::nullopt;
    if (regions) {
        for (const PixelRect& region : *regions) repaintRegion(table, region);
    } else {
        paintWholeLayer(table);
    }
    repaintedRegions_ = regions.value_or(std::vector<PixelRect>{});
    layerKey_ = std::move(key);
    layerFit_ = std::move(fit);
    layerTiles_ = std::move(drawn);
    return *layer_;
}

std::vector<DrawnTile> BoardView::drawnTiles() {
    std::vector<DrawnTile> drawn;
    drawn.reserve(b->tiles().size());
    for (const Tile& t : b->tiles())
        drawn.push_back({spriteBox(t), t.gone ? -1 : t.kind, !t.gone && dimBlocked && !cachedFree(t)});
    return drawn;
}

// Where the tiles drawn differ from what the layer shows, as rectangles
// that do not overlap; none when the whole layer is to be painted (another
// board, or so many tiles that one repaint costs less).
std::optional<std::vector<PixelRect>> BoardView::changedRegions(const std::vector<DrawnTile>& drawn) const {
    if (drawn.size() != layerTiles_.size()) return std::nullopt;
    std::vector<PixelRect> boxes;
    for (std::size_t id = 0; id < drawn.size(); ++id) {
        if (drawn[id] == layerTiles_[id]) continue;
        for (const DrawnTile* tile : {&layerTiles_[id], &drawn[id]})
            if (tile->kind >= 0 && (boxes.empty() || boxes.back() != tile->sprite)) boxes.push_back(tile->sprite);
    }
    if (boxes.size() > MAX_REPAINTED_SPRITES) return std::nullopt;
    std::vector<PixelRect> regions;
    for (const PixelRect& box : joinOverlapping(std::move(boxes))) {
        const PixelRect inside = insideSurface(box, layer_->width(), layer_->height());
        if (inside.w > 0 && inside.h > 0) regions.push_back(inside);
    }
    return regions;
}

void BoardView::paintWholeLayer(const platform::Image& table) {
    const int pixelWidth = nearestInteger(W * dpr);
    const int pixelHeight = nearestInteger(H * dpr);
    if (layer_)
        layer_->sizeFor(pixelWidth, pixelHeight);
    else
        layer_ = page_.createImage(pixelWidth, pixelHeight);
    platform::Canvas& canvas = layer_->context();
    canvas.resetTransform();
    canvas.drawImage(table, 0, 0);
    drawTiles(canvas, false);
}

// Paints the region on an image of its own, moved by whole pixels so that
// every tile lands on it as on the layer, from the table up with each tile
// that reaches into it; then copies it into the layer one to one.
void BoardView::repaintRegion(const platform::Image& table, const PixelRect& region) {
    if (patch_)
        patch_->sizeFor(region.w, region.h);
    else
        patch_ = page_.createImage(region.w, region.h);
    platform::Canvas& canvas = patch_->context();
    canvas.setTransform(1, 0, 0, 1, -region.x, -region.y);
    canvas.drawImage(table, 0, 0);
    drawTilesOver(canvas, region, false);
    platform::Canvas& layer = layer_->context();
    layer.resetTransform();
    layer.drawImage(*patch_, region.x, region.y);
}

// Draws in device pixels, whatever the surface's transform. The alive
// pattern is checked once for all the tiles of a drawing.
void BoardView::drawTiles(platform::Canvas& canvas, bool live) {
    refreshFreeCache();
    canvas.save();
    canvas.resetTransform();
    drawTilesOver(canvas, std::nullopt, live);
    canvas.restore();
}

// The size the sprites are painted at for the current fit.
SpriteSize BoardView::deviceSprite() const { return spriteSize(tw * dpr, th * dpr, d * dpr); }

// The top left corner of a tile's face, shifted sideways by shift logical
// pixels, on the nearest whole device pixel.
Point BoardView::devicePos(const Tile& tile, double shift) const {
    const Point p = pos(tile);
    return {static_cast<double>(nearestInteger((p.x + shift) * dpr)), static_cast<double>(nearestInteger(p.y * dpr))};
}

PixelRect BoardView::spriteBox(const Tile& tile) const {
    const Point p = devicePos(tile, 0);
    const SpriteSize sprite = deviceSprite();
    return {static_cast<int>(p.x), static_cast<int>(p.y), sprite.w + sprite.d, sprite.h + sprite.d};
}

// The face as it is drawn, in logical pixels.
Box BoardView::drawnFace(const Tile& tile) const {
    const Point p = devicePos(tile, 0);
    const SpriteSize sprite = deviceSprite();
    return {p.x / dpr, p.y / dpr, sprite.w / dpr, sprite.h / dpr};
}

// How far sideways a live drawing moves the tile that shakes.
double BoardView::shakeShift(const Tile& tile, bool live) const {
    return live && &tile == nope && nopeT > 0 ? std::sin(nopeT * 60) * 3 : 0;
}

// Draws, in order, the tiles whose sprite reaches into the region (all
// when there is none), with the canvas's transform.
void BoardView::drawTilesOver(platform::Canvas& canvas, const std::optional<PixelRect>& region, bool live) {
    const SpriteSize sprite = deviceSprite();
    canvas.setFillColor(SHADOW);
    for (const Tile* t : order())
        if (!region || overlaps(spriteBox(*t), *region)) drawTile(canvas, *t, sprite, live);
}

// The shadow, then the sprite (dimmed for a blocked tile when dimming is
// on): the shadow's colour is the canvas's fill already.
void BoardView::drawTile(platform::Canvas& canvas, const Tile& tile, const SpriteSize& sprite, bool live) {
    const Point p = devicePos(tile, shakeShift(tile, live));
    canvas.fillRect(p.x + 1.5 * sprite.d, p.y + sprite.h, sprite.w - sprite.d, 0.8 * sprite.d);
    const platform::Image* face = dimBlocked && !cachedFree(tile) ? art_.dimmedFace(tile.kind) : art_.face(tile.kind);
    if (face) canvas.drawImage(*face, p.x, p.y, sprite.w + sprite.d, sprite.h + sprite.d);
}

void BoardView::copyOneToOne(platform::Canvas& canvas, const platform::Image& image) {
    canvas.save();
    canvas.resetTransform();
    canvas.drawImage(image, 0, 0);
    canvas.restore();
}

void BoardView::elapse(double dt) {
    time += dt;
    advance(dt);
}

void BoardView::render(platform::Canvas& canvas, double dt) {
    elapse(dt);
    std::string still = animating() ? std::string() : stillKey();
    if (!still.empty() && still == shownKey_) return;
    draw(canvas);
    shownKey_ = std::move(still);
}

bool BoardView::animating() const { return b && (hint || (nope && nopeT > 0) || !ghosts.empty()); }

// Ghosts that have faded out completely are dropped before drawing: they
// would be drawn fully transparent.
void BoardView::advance(double dt) {
    if (!b) return;
    expireHint(dt);
    if (nopeT > 0) nopeT -= dt;
    for (Ghost& ghost : ghosts) ghost.age += dt;
    std::erase_if(ghosts, [](const Ghost& g) { return g.age >= GHOST_SECONDS; });
}

void BoardView::expireHint(double dt) {
    if (!hint) return;
    hintT -= dt;
    if (hintT <= 0 || hint->first->gone || hint->second->gone) hint.reset();
}

namespace {

std::string shownTileKey(const Tile* tile) { return tile && !tile->gone ? std::to_string(tile->id) : "-"; }

}  // namespace

// Everything a frame without animations shows: the table, the board layer,
// the selection and the focus ring.
std::string BoardView::stillKey() {
    if (!b) return backgroundKey(W, H, dpr, theme);
    return boardLayerKey() + "|" + shownTileKey(selected) + "|" + shownTileKey(focused);
}

void BoardView::draw(platform::Canvas& canvas) {
    if (!b) {
        copyOneToOne(canvas, background());
        return;
    }
    if (nope && nopeT > 0) {
        copyOneToOne(canvas, background());
        drawTiles(canvas, true);
    } else {
        copyOneToOne(canvas, boardLayer());
    }
    drawHighlights(canvas);
    drawGhosts(canvas);
}

// Outlines follow the faces where they are drawn. The focus ring goes
// first, so that the selection and the hint always show over it.
void BoardView::drawHighlights(platform::Canvas& canvas) {
    drawFocusRing(canvas);
    canvas.setLineWidth(std::max(2.5, 0.07 * tw));
    if (selected && !selected->gone) {
        const Box face = drawnFace(*selected);
        roundRectPath(canvas, face.x + 1, face.y + 1, face.w - 2, face.h - 2, CORNER * face.w);
        canvas.setStrokeColor("#ffcf4a");
        canvas.stroke();
        roundRectPath(canvas, face.x, face.y, face.w, face.h, CORNER * face.w);
        canvas.setFillColor("rgba(255,220,100,.18)");
        canvas.fill();
    }
    if (!hint) return;
    const std::string pulse = "rgba(126,240,255," + shortestDecimal(0.55 + std::sin(time * 9) * 0.4) + ")";
    for (const Tile* t : {hint->first, hint->second}) {
        if (t->gone) continue;
        const Box face = drawnFace(*t);
        roundRectPath(canvas, face.x + 1, face.y + 1, face.w - 2, face.h - 2, CORNER * face.w);
        canvas.setStrokeColor(pulse);
        canvas.stroke();
    }
}

// A white ring with a dark edge just outside the face, seen on any table
// and any tile, and clear of the selection's and the hint's outlines inside.
void BoardView::drawFocusRing(platform::Canvas& canvas) {
    if (!focused || focused->gone) return;
    const Box face = drawnFace(*focused);
    const double width = std::max(2.0, 0.05 * tw);
    const double gap = width;
    roundRectPath(canvas, face.x - gap, face.y - gap, face.w + 2 * gap, face.h + 2 * gap, CORNER * face.w + gap);
    canvas.setLineWidth(width + 2);
    canvas.setStrokeColor("rgba(12,16,32,.85)");
    canvas.stroke();
    canvas.setLineWidth(width);
    canvas.setStrokeColor("#ffffff");
    canvas.stroke();
}

void BoardView::drawGhosts(platform::Canvas& canvas) {
    if (ghosts.empty()) return;
    canvas.save();
    for (const Ghost& ghost : ghosts) {
        const double f = ghost.age / GHOST_SECONDS;
        const double s = 1 + 0.25 * f;
        if (const platform::Image* face = art_.face(ghost.t->kind)) {
            canvas.setGlobalAlpha(1 - f);
            canvas.drawImage(*face, ghost.x - tw * (s - 1) / 2, ghost.y - f * th * 0.6, (tw + d) * s, (th + d) * s);
        }
        if (ghost.age < SPARK_SECONDS) drawSparks(canvas, ghost);
    }
    canvas.restore();
}

void BoardView::drawSparks(platform::Canvas& canvas, const Ghost& ghost) {
    canvas.setGlobalAlpha(1);
    canvas.setFillColor("rgba(255,240,170," + shortestDecimal(0.8 - ghost.age * 2.5) + ")");
    const double reach = 10 + ghost.age * 120;
    for (int k = 0; k < SPARKS; ++k) {
        const double a = k * 1.047 + ghost.t->id;
        canvas.fillRect(ghost.x + tw / 2.0 + std::cos(a) * reach, ghost.y + th / 2.0 + std::sin(a) * reach, 4, 4);
    }
}

}  // namespace tessmoor::view
