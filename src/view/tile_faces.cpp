/*
 * Turns a kind id into drawing calls. Both functions look the id up in TILE_KINDS and then scan a
 * small table for its suit: drawFace hands the tile's number and box to a motif painter, while
 * drawCornerIndex letters the number itself. A suit absent from the table draws nothing.
 */
#include <string>

#include "face_motifs.hpp"
#include "face_style.hpp"
#include "tile_art.hpp"
#include "tile_kinds.hpp"

namespace tessmoor::view {

namespace {

struct SuitMotif {
    std::string_view suit;
    void (*paint)(platform::Canvas& canvas, int n, const ArtBox& box);
};

constexpr SuitMotif SUIT_MOTIFS[] = {
    {"circle", paintCircles}, {"bamboo", paintBamboo}, {"crown", paintCrown},   {"wind", paintWind},
    {"dragon", paintDragon},  {"flower", paintFlower}, {"season", paintSeason},
};

// The suits that carry a corner numeral, and its ink.
struct CornerInk {
    std::string_view suit;
    std::string_view ink;
};

constexpr CornerInk CORNER_INKS[] = {{"circle", ink::BLUE}, {"bamboo", ink::GREEN}};

}  // namespace

void drawFace(platform::Canvas& canvas, int kind, double x, double y, double w, double h) {
    // The check has to precede the cast, which would turn a negative id into a huge index.
    if (!isKindId(kind)) return;
    const TileKind& tile = TILE_KINDS[static_cast<std::size_t>(kind)];
    for (const SuitMotif& motif : SUIT_MOTIFS) {
        if (motif.suit != tile.suit) continue;
        // Set here for all motifs, since painters such as paintSeason do not set it themselves.
        canvas.setRoundLines();
        motif.paint(canvas, tile.n, {x, y, w, h});
    }
}

void drawCornerIndex(platform::Canvas& canvas, int kind, double x, double y, double faceWidth) {
    if (!isKindId(kind)) return;
    const TileKind& tile = TILE_KINDS[static_cast<std::size_t>(kind)];
    for (const CornerInk& corner : CORNER_INKS) {
        if (corner.suit != tile.suit) continue;
        canvas.setFillColor(corner.ink);
        // Size and offsets follow the face width: a face 100 wide gets size 26 lettering, 6 in and
        // 2 down.
        setLettering(canvas, 0.26 * faceWidth, platform::TextAlign::Left, platform::TextBaseline::Top);
        canvas.fillText(std::to_string(tile.n), x + 0.06 * faceWidth, y + 0.02 * faceWidth);
    }
}

}  // namespace tessmoor::view
