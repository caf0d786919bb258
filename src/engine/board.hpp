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
    const Tile* first;
    const Tile* second;
};

inline constexpr int DEFAULT_KINDS = 34;

// One game of mahjong solitaire: the tiles of a layout, dealt so that the
// board can be cleared, with the moves, the clock and the rating.
//
// The board keeps its own rule: the alive tiles always split into matching
// pairs (a shuffle relies on it). Only its operations change the tiles, the
// history, the clock and the counters (the deal, match, undo, shuffle, tick,
// countHint and restore), and restore takes nothing that would break the
// rule; everything else reads them. Tiles are never reallocated, so other
// code may hold pointers to them.
class Board {
public:
    Board(const Layout& layout, std::uint64_t seed, int kinds = DEFAULT_KINDS);
    Board(const Board&) = delete;
    Board& operator=(const Board&) = delete;
    Board(Board&&) = default;
    Board& operator=(Board&&) = default;

    // What the board is: its layout and seed, and the level (-1 for none)
    // or the day of the daily puzzle it was dealt for.
    const Layout* layout;
    std::uint32_t seed;
    int level = -1;
    std::optional<std::string> daily;

    const std::vector<Tile>& tiles() const { return tiles_; }
    const Tile& tile(int id) const { return tiles_.at(static_cast<std::size_t>(id)); }
    const std::vector<IdPair>& hist() const { return hist_; }
    double time() const { return time_; }
    int shuffles() const { return shuffles_; }
    int hints() const { return hints_; }

    std::vector<const Tile*> alive() const;
    // Whether a tile of this board is free among the alive tiles, or among
    // the given tiles of this board whatever their gone flags say.
    bool free(const Tile& tile) const;
    bool free(const Tile& tile, std::span<const Tile* const> among) const;

    // Gives tiles (copies of this board's) kinds from the pairs so that they
    // can be cleared; false when every attempt failed and the kinds were laid
    // in order.
    bool place(std::span<Tile* const> tiles, std::span<const KindPair> pairs, Rng& rng) const;

    // The pairs the deal took off on paper, in that order: matching them so
    // clears the freshly dealt board. None when the deal had to fall back.
    const std::optional<std::vector<IdPair>>& dealOrder() const { return dealOrder_; }

    // Tiles given to these operations must be this board's own.
    bool canMatch(const Tile& a, const Tile& b) const;
    bool match(const Tile& a, const Tile& b);
    std::optional<IdPair> undo();
    bool won() const;
    std::optional<TilePair> hint() const;
    // Counts a hint the player was shown.
    void countHint();
    int movesLeft() const;
    int freeCount() const;
    // Deals the alive tiles' kinds anew so that they can be cleared, and ends
    // undo. When no such deal exists the board stays exactly as it was and
    // the answer is false.
    bool shuffle();
    // Whether shuffle would find such a deal now; the board does not change.
    bool canShuffle() const;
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
    std::vector<Tile> tiles_;
    std::vector<IdPair> hist_;
    double time_ = 0;
    int shuffles_ = 0;
    int hints_ = 0;
    std::shared_ptr<const NeighbourTable> neighbours_;
    std::optional<std::vector<IdPair>> dealOrder_;

    void deal(int kinds);
    // The removal order the kinds were placed along, or none after the fallback.
    std::optional<std::vector<IdPair>> placeAlongRemoval(std::span<Tile* const> tiles, std::span<const KindPair> pairs,
                                                         Rng& rng) const;
    std::vector<const Tile*> freeAlive() const;
    // The alive tiles with the kinds a shuffle deals them, or none.
    std::optional<std::vector<Tile>> shuffledTiles() const;
    std::vector<Tile*> aliveTiles();
    bool owns(const Tile& tile) const;
};

// The first steps of the deal, exposed so that the draw sequence can be
// checked.
std::vector<int> dealKindCycle(Rng& rng, int kinds);
std::vector<KindPair> dealKindPairs(std::span<const int> cycle, int pairCount, Rng& rng);

}  // namespace tessmoor
