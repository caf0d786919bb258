// The deal: the board is emptied on paper two free tiles at a time, and each
// removed pair then gets a matching pair of kinds, so playing the pairs in
// removal order clears the board. The order of every draw is fixed: equal
// seeds must deal equal boards everywhere.
#include <algorithm>

#include "board.hpp"
#include "tile_kinds.hpp"

namespace tessmoor {

namespace {

// Two tiles taken off together on paper, to be given a pair of kinds.
struct RemovedPair {
    Tile* first;
    Tile* second;
};

constexpr int PLACE_ATTEMPTS = 80;
constexpr int FLOWER_MARKER = -1;
constexpr int SEASON_MARKER = -2;

// p goes before q when (q.z - p.z) + (u - 0.5) * 1.6 < 0 for one draw u.
// The noise lies in [-0.8, 0.8), so that is: p on a higher layer, or on the
// same layer with u below one half. The draw is taken in every case.
bool comesBefore(const Tile& p, const Tile& q, Rng& rng) {
    const bool heads = rng.next() < 0.5;
    return p.z == q.z ? heads : p.z > q.z;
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
            // A coin toss decides most steps: choosing without a branch
            // spares the processor a guess it gets wrong half the time.
            const bool before = comesBefore(*pivot, *a[mid], rng);
            hi = before ? mid : hi;
            lo = before ? lo : mid + 1;
        }
        std::move_backward(a.begin() + static_cast<std::ptrdiff_t>(lo), a.begin() + static_cast<std::ptrdiff_t>(i),
                           a.begin() + static_cast<std::ptrdiff_t>(i) + 1);
        a[lo] = pivot;
    }
}

// The tiles still to be taken off, in the order given, and which of them
// are free among themselves. Taking a pair off can only free the tiles the
// pair covered or sat beside, so only those are judged again.
class TilesLeft {
public:
    TilesLeft(std::span<Tile* const> tiles, const NeighbourTable& neighbours)
        : neighbours_(neighbours), order_(tiles.begin(), tiles.end()), present_(neighbours.size(), false),
          free_(neighbours.size(), false) {
        for (const Tile* t : tiles) present_[slotOf(*t)] = true;
        for (const Tile* t : tiles) judge(slotOf(*t));
    }

    bool empty() const { return order_.empty(); }

    void collectFree(std::vector<Tile*>& out) const {
        out.clear();
        for (Tile* t : order_)
            if (free_[slotOf(*t)]) out.push_back(t);
    }

    void takeOff(const RemovedPair& pair) {
        present_[slotOf(*pair.first)] = false;
        present_[slotOf(*pair.second)] = false;
        std::erase_if(order_, [&](const Tile* t) { return t == pair.first || t == pair.second; });
        judgeAround(slotOf(*pair.first));
        judgeAround(slotOf(*pair.second));
    }

private:
    static std::size_t slotOf(const Tile& t) { return static_cast<std::size_t>(t.id); }

    void judge(std::size_t slot) {
        const auto present = [this](int s) { return present_[static_cast<std::size_t>(s)]; };
        free_[slot] = present_[slot] && freeAmong(neighbours_[slot], present);
    }

    void judgeAround(std::size_t slot) {
        const SlotNeighbours& around = neighbours_[slot];
        for (const std::vector<int>* slots : {&around.below, &around.left, &around.right})
            for (int s : *slots) judge(static_cast<std::size_t>(s));
    }

    const NeighbourTable& neighbours_;
    std::vector<Tile*> order_;
    std::vector<bool> present_;
    std::vector<bool> free_;
};

// One attempt at emptying the tiles two free ones at a time.
std::optional<std::vector<RemovedPair>> tryRemovalOrder(std::span<Tile* const> tiles, const NeighbourTable& neighbours,
                                                        Rng& rng) {
    TilesLeft rest(tiles, neighbours);
    std::vector<RemovedPair> removal;
    std::vector<Tile*> candidates;
    while (!rest.empty()) {
        rest.collectFree(candidates);
        if (candidates.size() < 2) return std::nullopt;
        orderCandidates(candidates, rng);
        const int k = rng.int_(0, std::min(2, static_cast<int>(candidates.size()) - 1));
        Tile* first = candidates[static_cast<std::size_t>(k)];
        candidates.erase(candidates.begin() + k);
        Tile* partner = candidates[static_cast<std::size_t>(rng.int_(0, static_cast<int>(candidates.size()) - 1))];
        removal.push_back({first, partner});
        rest.takeOff(removal.back());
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
        if (c == FLOWER_MARKER)
            pairs.push_back(distinctPairInGroup(FIRST_FLOWER, rng));
        else if (c == SEASON_MARKER)
            pairs.push_back(distinctPairInGroup(FIRST_SEASON, rng));
        else
            pairs.emplace_back(c, c);
    }
    return pairs;
}

void Board::deal(int kinds) {
    Rng rng(seed);
    const std::vector<int> cycle = dealKindCycle(rng, kinds);
    const std::vector<KindPair> pairs = dealKindPairs(cycle, static_cast<int>(tiles_.size() / 2), rng);
    dealOrder_ = placeAlongRemoval(aliveTiles(), pairs, rng);
}

bool Board::place(std::span<Tile* const> tiles, std::span<const KindPair> pairs, Rng& rng) const {
    return placeAlongRemoval(tiles, pairs, rng).has_value();
}

// Callers hand one kind pair per two tiles; tiles left without a pair keep
// their kinds.
std::optional<std::vector<IdPair>> Board::placeAlongRemoval(std::span<Tile* const> tiles,
                                                            std::span<const KindPair> pairs, Rng& rng) const {
    for (int attempt = 0; attempt < PLACE_ATTEMPTS; ++attempt) {
        std::optional<std::vector<RemovedPair>> removal = tryRemovalOrder(tiles, *neighbours_, rng);
        if (!removal) continue;
        std::vector<KindPair> shuffled(pairs.begin(), pairs.end());
        shuffleInPlace(shuffled, rng);
        std::vector<IdPair> order;
        for (std::size_t q = 0; q < removal->size(); ++q) {
            const RemovedPair& pair = (*removal)[q];
            if (q < shuffled.size()) {
                pair.first->kind = shuffled[q].first;
                pair.second->kind = shuffled[q].second;
            }
            order.push_back({pair.first->id, pair.second->id});
        }
        return order;
    }
    for (std::size_t q = 0; q < tiles.size() && q / 2 < pairs.size(); ++q)
        tiles[q]->kind = q % 2 == 0 ? pairs[q / 2].first : pairs[q / 2].second;
    return std::nullopt;
}

}  // namespace tessmoor
