/*
 * Runs one game on a vector of tiles whose ids are also their indexes, both there and in the
 * neighbour table. Matching only sets gone flags and records the two ids, which lets undo clear
 * them again. Freedom, hints and the win are worked out from those flags on each call, with
 * nothing cached. A shuffle is dealt on copies and only its kinds are taken over.
 */
#include "board.hpp"

#include "tile_kinds.hpp"

namespace tessmoor {

namespace {

// The kinds of the tiles as matching pairs: each tile not used yet, in
// order, goes with the first unused tile whose kind matches it.
std::vector<KindPair> pairUpKinds(const std::vector<Tile*>& tiles) {
    // Kinds 5, 7, 5, 7 give the pairs (5, 5) and (7, 7). A tile without a partner adds no pair, so
    // the result is complete only while the alive tiles pair up.
    std::vector<bool> used(tiles.size(), false);
    std::vector<KindPair> pairs;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        if (used[i]) continue;
        used[i] = true;
        for (std::size_t j = 0; j < tiles.size(); ++j) {
            if (!used[j] && kindsMatch(tiles[i]->kind, tiles[j]->kind)) {
                used[j] = true;
                pairs.emplace_back(tiles[i]->kind, tiles[j]->kind);
                break;
            }
        }
    }
    return pairs;
}

}  // namespace

// Keeps a pointer to the layout, which must therefore outlive the board, and only the low 32 bits
// of the seed. The tiles must all exist before the deal gives them kinds.
Board::Board(const Layout& layout_, std::uint64_t seed_, int kinds)
    : layout(&layout_), seed(static_cast<std::uint32_t>(seed_)), neighbours_(neighbourTable(layout_)) {
    const std::vector<Slot> slots = layoutSlots(layout_);
    tiles_.reserve(slots.size());
    for (std::size_t i = 0; i < slots.size(); ++i)
        tiles_.push_back({static_cast<int>(i), slots[i].x, slots[i].y, slots[i].z});
    deal(kinds);
}

std::vector<const Tile*> Board::alive() const {
    std::vector<const Tile*> result;
    result.reserve(tiles_.size());
    for (const Tile& t : tiles_)
        if (!t.gone) result.push_back(&t);
    return result;
}

std::vector<Tile*> Board::aliveTiles() {
    std::vector<Tile*> result;
    result.reserve(tiles_.size());
    for (Tile& t : tiles_)
        if (!t.gone) result.push_back(&t);
    return result;
}

// Compares addresses, so a copy with the same id is not owned. The range check comes first because
// the id is used as an index.
bool Board::owns(const Tile& tile) const {
    return tile.id >= 0 && static_cast<std::size_t>(tile.id) < tiles_.size() &&
           &tiles_[static_cast<std::size_t>(tile.id)] == &tile;
}

// Does not look at the tile's own gone flag; callers that need an alive tile test that themselves.
bool Board::free(const Tile& tile) const {
    const auto alive = [this](int id) { return !tiles_[static_cast<std::size_t>(id)].gone; };
    return freeAmong((*neighbours_)[static_cast<std::size_t>(tile.id)], alive);
}

bool Board::free(const Tile& tile, std::span<const Tile* const> among) const {
    std::vector<bool> inSet(tiles_.size(), false);
    for (const Tile* t : among) inSet[static_cast<std::size_t>(t->id)] = true;
    const auto inAmong = [&inSet](int id) { return inSet[static_cast<std::size_t>(id)]; };
    return freeAmong((*neighbours_)[static_cast<std::size_t>(tile.id)], inAmong);
}

bool Board::canMatch(const Tile& a, const Tile& b) const {
    // Ownership is tested first since free indexes by id, and the address test stops a tile from
    // being matched with itself.
    return owns(a) && owns(b) && &a != &b && !a.gone && !b.gone && kindsMatch(a.kind, b.kind) && free(a) && free(b);
}

bool Board::match(const Tile& a, const Tile& b) {
    if (!canMatch(a, b)) return false;
    tiles_[static_cast<std::size_t>(a.id)].gone = true;
    tiles_[static_cast<std::size_t>(b.id)].gone = true;
    hist_.push_back({a.id, b.id});
    return true;
}

// Takes back the newest match only; the clock's time and the counters stay as they are.
std::optional<IdPair> Board::undo() {
    if (hist_.empty()) return std::nullopt;
    const IdPair last = hist_.back();
    hist_.pop_back();
    tiles_[static_cast<std::size_t>(last[0])].gone = false;
    tiles_[static_cast<std::size_t>(last[1])].gone = false;
    return last;
}

bool Board::won() const {
    for (const Tile& t : tiles_)
        if (!t.gone) return false;
    return true;
}

std::vector<const Tile*> Board::freeAlive() const {
    std::vector<const Tile*> result;
    for (const Tile& t : tiles_)
        if (!t.gone && free(t)) result.push_back(&t);
    return result;
}

std::optional<TilePair> Board::hint() const {
    const std::vector<const Tile*> f = freeAlive();
    for (std::size_t i = 0; i < f.size(); ++i)
        for (std::size_t j = i + 1; j < f.size(); ++j)
            if (kindsMatch(f[i]->kind, f[j]->kind)) return TilePair{f[i], f[j]};
    return std::nullopt;
}

void Board::countHint() { ++hints_; }

// Counts pairs, not tiles: three free tiles of one kind make 3 moves, four make 6.
int Board::movesLeft() const {
    const std::vector<const Tile*> f = freeAlive();
    int count = 0;
    for (std::size_t i = 0; i < f.size(); ++i)
        for (std::size_t j = i + 1; j < f.size(); ++j)
            if (kindsMatch(f[i]->kind, f[j]->kind)) ++count;
    return count;
}

int Board::freeCount() const { return static_cast<int>(freeAlive().size()); }

// The shuffle's deal is tried on copies of the alive tiles, so that a deal
// that fails leaves the board untouched and a probe can ask the same question.
std::optional<std::vector<Tile>> Board::shuffledTiles() const {
    std::vector<Tile> copies;
    for (const Tile& t : tiles_)
        if (!t.gone) copies.push_back(t);
    std::vector<Tile*> remaining;
    // Pointers are taken only once the copies are complete, as a growing vector would move them.
    for (Tile& t : copies) remaining.push_back(&t);
    // The seed depends on the shuffle count, adding 7777 for the first shuffle and 15554 for the
    // second. Asking again before a shuffle succeeds repeats the same deal, which is why
    // canShuffle can answer for shuffle.
    Rng rng(static_cast<std::uint64_t>(seed) + 7777ull * static_cast<std::uint64_t>(shuffles_ + 1));
    if (!place(remaining, pairUpKinds(remaining), rng)) return std::nullopt;
    return copies;
}

bool Board::canShuffle() const { return shuffledTiles().has_value(); }

bool Board::shuffle() {
    const std::optional<std::vector<Tile>> shuffled = shuffledTiles();
    if (!shuffled) return false;
    for (const Tile& t : *shuffled) tiles_[static_cast<std::size_t>(t.id)].kind = t.kind;
    // Besides changing the next shuffle's seed, the count keeps the clock running once the history
    // is emptied.
    ++shuffles_;
    hist_.clear();
    return true;
}

bool Board::clockRunning() const { return !won() && hist_.size() + static_cast<std::size_t>(shuffles_) > 0; }

void Board::tick(double seconds) {
    if (clockRunning()) time_ += seconds;
}

// For a target of 100 seconds, a win in 90 gives 3 stars without a shuffle and 2 with one; 160
// seconds is the limit for 2.
int Board::stars(double targetSeconds) const {
    if (!won()) return 0;
    if (time_ <= targetSeconds && shuffles_ == 0) return 3;
    if (time_ <= 1.6 * targetSeconds && shuffles_ <= 1) return 2;
    return 1;
}

}  // namespace tessmoor
