// The deal: the board is emptied on paper two free tiles at a time, and each
// removed pair then gets a matching pair of kinds, so playing the pairs in
// removal order clears the board. The order of every draw is fixed: equal
// seeds must deal equal boards everywhere.
#include <algorithm>

#include "board.hpp"
#include "tile_kinds.hpp"

namespace tessmoor {

namespace {

constexpr int PLACE_ATTEMPTS = 80;
constexpr int FLOWER_MARKER = -1;
constexpr int SEASON_MARKER = -2;

// p goes before q when p is on a higher layer; within a layer by a coin toss.
bool comesBefore(const Tile& p, const Tile& q, Rng& rng) {
    const double u = rng.next();
    return (q.z - p.z) + (u - 0.5) * 1.6 < 0;
}

// Returns the length of the leading run, reversed in place when it falls.
std::size_t arrangeLeadingRun(std::vector<Tile*>& a, Rng& rng) {
    const bool falling = comesBefore(*a[1], *a[0], rng);
    std::size_t length = 2;
    while (length < a.size() && comesBefore(*a[length], *a[length - 1], rng) == falling) ++length;
    if (falling) std::reverse(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(length));
    return length;
}

// Candidates highest layer first, in a drawn order within each layer:
// a leading run followed by binary insertion, one draw per comparison.
void orderCandidates(std::vector<Tile*>& a, Rng& rng) {
    if (a.size() < 2) return;
    for (std::size_t i = arrangeLeadingRun(a, rng); i < a.size(); ++i) {
        Tile* pivot = a[i];
        std::size_t lo = 0;
        std::size_t hi = i;
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (comesBefore(*pivot, *a[mid], rng)) hi = mid;
            else lo = mid + 1;
        }
        std::move_backward(a.begin() + static_cast<std::ptrdiff_t>(lo), a.begin() + static_cast<std::ptrdiff_t>(i),
                           a.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        a[lo] = pivot;
    }
}

std::vector<Tile*> freeCandidates(const std::vector<Tile*>& rest) {
    std::vector<Tile*> candidates;
    for (Tile* t : rest)
        if (Board::free(*t, rest)) candidates.push_back(t);
    return candidates;
}

// One attempt at emptying the tiles two free ones at a time.
std::optional<std::vector<TilePair>> tryRemovalOrder(std::span<Tile* const> tiles, Rng& rng) {
    std::vector<Tile*> rest(tiles.begin(), tiles.end());
    std::vector<TilePair> removal;
    while (!rest.empty()) {
        std::vector<Tile*> candidates = freeCandidates(rest);
        if (candidates.size() < 2) return std::nullopt;
        orderCandidates(candidates, rng);
        const int k = rng.int_(0, std::min(2, static_cast<int>(candidates.size()) - 1));
        Tile* first = candidates[static_cast<std::size_t>(k)];
        candidates.erase(candidates.begin() + k);
        Tile* partner = candidates[static_cast<std::size_t>(rng.int_(0, static_cast<int>(candidates.size()) - 1))];
        removal.push_back({first, partner});
        std::erase_if(rest, [&](const Tile* t) { return t == first || t == partner; });
    }
    return removal;
}

template <typename T>
void shuffleInPlace(std::vector<T>& items, Rng& rng) {
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(rng.int_(0, i))]);
}

KindPair distinctPairInGroup(int firstOfGroup, Rng& rng) {
    const int a = rng.int_(0, 3);
    const int offset = rng.int_(1, 3);
    return {firstOfGroup + a, firstOfGroup + (a + offset) % 4};
}

}  // namespace

std::vector<int> dealKindCycle(Rng& rng, int kinds) {
    std::vector<int> ordinary(ORDINARY_KIND_COUNT);
    for (int i = 0; i < ORDINARY_KIND_COUNT; ++i) ordinary[static_cast<std::size_t>(i)] = i;
    shuffleInPlace(ordinary, rng);
    ordinary.resize(static_cast<std::size_t>(std::max(4, std::min(ORDINARY_KIND_COUNT, kinds))));
    if (kinds > ORDINARY_KIND_COUNT) {
        ordinary.push_back(FLOWER_MARKER);
        ordinary.push_back(SEASON_MARKER);
    }
    return ordinary;
}

std::vector<KindPair> dealKindPairs(std::span<const int> cycle, int pairCount, Rng& rng) {
    std::vector<KindPair> pairs;
    pairs.reserve(static_cast<std::size_t>(pairCount));
    for (int p = 0; p < pairCount; ++p) {
        const int c = cycle[static_cast<std::size_t>(p) % cycle.size()];
        if (c == FLOWER_MARKER) pairs.push_back(distinctPairInGroup(FIRST_FLOWER, rng));
        else if (c == SEASON_MARKER) pairs.push_back(distinctPairInGroup(FIRST_SEASON, rng));
        else pairs.emplace_back(c, c);
    }
    return pairs;
}

bool dealTiles(std::span<Tile* const> tiles, std::uint32_t seed, int kinds) {
    Rng rng(seed);
    const std::vector<int> cycle = dealKindCycle(rng, kinds);
    const std::vector<KindPair> pairs = dealKindPairs(cycle, static_cast<int>(tiles.size() / 2), rng);
    return Board::place(tiles, pairs, rng);
}

// Callers hand one kind pair per two tiles; tiles left without a pair keep
// their kinds.
bool Board::place(std::span<Tile* const> tiles, std::span<const KindPair> pairs, Rng& rng) {
    for (int attempt = 0; attempt < PLACE_ATTEMPTS; ++attempt) {
        const std::optional<std::vector<TilePair>> removal = tryRemovalOrder(tiles, rng);
        if (!removal) continue;
        std::vector<KindPair> shuffled(pairs.begin(), pairs.end());
        shuffleInPlace(shuffled, rng);
        for (std::size_t q = 0; q < removal->size() && q < shuffled.size(); ++q) {
            (*removal)[q].first->kind = shuffled[q].first;
            (*removal)[q].second->kind = shuffled[q].second;
        }
        return true;
    }
    for (std::size_t q = 0; q < tiles.size() && q / 2 < pairs.size(); ++q)
        tiles[q]->kind = q % 2 == 0 ? pairs[q / 2].first : pairs[q / 2].second;
    return false;
}

}  // namespace tessmoor
