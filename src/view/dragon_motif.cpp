/*
 * Paints the three dragon motifs and picks one by number through a table of functions. Each
 * painter sets its own colours and line widths, so it doesn't depend on what was drawn before.
 * Within a painter, later shapes lie over earlier ones.
 */
#include <algorithm>
#include <array>

#include "face_motifs.hpp"
#include "face_style.hpp"
#include "round_rect.hpp"

namespace tessmoor::view {

namespace {

constexpr std::string_view FLAME_CORE = "#ffcf4a";
constexpr std::string_view LEAF_MIDRIB = "#d6ffe2";

// Dragon 0: a red flame with a yellow core.
void paintFlame(platform::Canvas& canvas, const ArtBox& box) {
    const auto [cx, cy] = box.centre();
    const double bw = box.w;
    const double bh = box.h;
    canvas.setFillColor(ink::RED);
    canvas.beginPath();
    // Starts at the tip, runs down the right side, across the rounded base and back up the left
    // side, mirrored about cx.
    canvas.moveTo(cx, cy - 0.36 * bh);
    canvas.quadraticCurveTo(cx + 0.4 * bw, cy, cx + 0.18 * bw, cy + 0.3 * bh);
    canvas.quadraticCurveTo(cx, cy + 0.4 * bh, cx - 0.18 * bw, cy + 0.3 * bh);
    canvas.quadraticCurveTo(cx - 0.4 * bw, cy, cx, cy - 0.36 * bh);
    canvas.closePath();
    canvas.fill();

    // Filled after the red body, which would otherwise cover it.
    canvas.setFillColor(FLAME_CORE);
    fillLens(canvas, {cx, cy - 0.06 * bh}, {cx + 0.16 * bw, cy + 0.12 * bh}, {cx, cy + 0.26 * bh},
             {cx - 0.16 * bw, cy + 0.12 * bh});
}

// Dragon 1: a green leaf across the box with a pale midrib.
void paintLeaf(platform::Canvas& canvas, const ArtBox& box) {
    const auto [cx, cy] = box.centre();
    const double bw = box.w;
    const double bh = box.h;
    canvas.setFillColor(ink::GREEN);
    fillLens(canvas, {cx - 0.3 * bw, cy + 0.3 * bh}, {cx - 0.3 * bw, cy - 0.34 * bh}, {cx + 0.3 * bw, cy - 0.3 * bh},
             {cx + 0.3 * bw, cy + 0.34 * bh});
    canvas.setStrokeColor(LEAF_MIDRIB);
    // The midrib keeps a width of at least 1.5, which applies to boxes narrower than 37.5.
    canvas.setLineWidth(std::max(1.5, 0.04 * bw));
    strokeLine(canvas, {cx - 0.24 * bw, cy + 0.24 * bh}, {cx + 0.2 * bw, cy - 0.2 * bh});
}

// Dragon 2: a blue double frame, the outer line heavier.
void paintFrame(platform::Canvas& canvas, const ArtBox& box) {
    const double bw = box.w;
    const double bh = box.h;
    canvas.setStrokeColor(ink::BLUE);
    roundRectPath(canvas, box.x + 0.2 * bw, box.y + 0.18 * bh, 0.6 * bw, 0.64 * bh, 0.06 * bw);
    canvas.setLineWidth(std::max(2.0, 0.07 * bw));
    canvas.stroke();
    // Begins the inner frame only after the outer one is stroked, since each stroke uses the line
    // width set at that moment.
    roundRectPath(canvas, box.x + 0.3 * bw, box.y + 0.28 * bh, 0.4 * bw, 0.44 * bh, 0.04 * bw);
    canvas.setLineWidth(std::max(1.0, 0.03 * bw));
    canvas.stroke();
}

// The index is the dragon's number, so the order here decides which motif a tile shows.
constexpr std::array<MotifPart, 3> DRAGONS = {paintFlame, paintLeaf, paintFrame};

}  // namespace

void paintDragon(platform::Canvas& canvas, int n, const ArtBox& box) {
    // n must be 0 to 2; at() throws std::out_of_range otherwise, also for a negative n, which the
    // cast turns into a huge index.
    DRAGONS.at(static_cast<std::size_t>(n))(canvas, box);
}

}  // namespace tessmoor::view
