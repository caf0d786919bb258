#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "free_rule.hpp"
#include "layouts.hpp"
#include "rng.hpp"
#include "run_snapshot.hpp"
#include "tile.hpp"

namespace tessmoor {

using KindPair = std::pair<int, int>;

struct TilePair {
    Tile* first;
    Tile* second;
};

inline constexpr int DEFAULT_KINDS = 34;

// One game of mahjong solitaire: the tiles of a layout, dealt so that the
// board can be cleared, with the moves, the clock and the rating.
// Tiles are never reallocated, so other code may hold pointers to them.
class Board {
public:
    Board(const Layout& layout, std::uint64_t seed, int kinds = DEFAULT_KINDS);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    Board(Board&&) = default;
    Board& operator=(Board&&) = default;

    const Layout* layout;
    std::uint32_t seed;
    std::vector<Tile> tiles;
    std::vector<IdPair> hist;
    double time = 0;
    int shuffles = 0;
    int hints = 0;
    int level = -1;
    std::optional<std::string> daily;

    std::vector<Tile*> alive();
    // Whether a tile of this board is free among the alive tiles, or among
    // the given tiles of this board whatever their gone flags say.
    bool free(const Tile& tile) const;
    bool free(const Tile& tile, std::span<Tile* const> among) const;

    // Gives tiles of this board (or copies of them) kinds from the pairs so
    // that they can be cleared; false when every attempt failed and the
    // kinds were laid in order.
    bool place(std::span<Tile* const> tiles, std::span<const KindPair> pairs, Rng& rng) const;

    // The pairs the deal took off on paper, in that order: matching them so
    // clears the freshly dealt board. None when the deal had to fall back.
    const std::optional<std::vector<IdPair>>& dealOrder() const { return dealOrder_; }

    bool canMatch(const Tile& a, const Tile& b) const;
    bool match(Tile& a, Tile& b);
    std::optional<IdPair> undo();
    bool won() const;
    std::optional<TilePair> hint();
    int movesLeft() const;
    int freeCount() const;
    // Deals the alive tiles' kinds anew so that they can be cleared, and ends
    // undo. When no such deal exists the board stays exactly as it was and
    // the answer is false.
    bool shuffle();
    // The clock runs from the first match or shuffle until the board is won,
    // and stands still again when every match of an unshuffled board is undone.
    bool clockRunning() const;
    void tick(double seconds);
    int stars(double targetSeconds) const;

    RunSnapshot snapshot() const;
    // Takes over a stored run; false, with the board unchanged, when the
    // record does not fit this board.
    bool restore(const RunSnapshot& run);

private:
    std::shared_ptr<const NeighbourTable> neighbours_;
    std::optional<std::vector<IdPair>> dealOrder_;

    void deal(int kinds);
    // The removal order the kinds were placed along, or none after the fallback.
    std::optional<std::vector<TilePair>> placeAlongRemoval(std::span<Tile* const> tiles,
                                                           std::span<const KindPair> pairs, Rng& rng) const;
    std::vector<const Tile*> freeAlive() const;
};

// The first steps of the deal, exposed so that the draw sequence can be
// checked.
std::vector<int> dealKindCycle(Rng& rng, int kinds);
std::vector<KindPair> dealKindPairs(std::span<const int> cycle, int pairCount, Rng& rng);

}  // namespace tessmoor
