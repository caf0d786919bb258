#pragma once

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

#include "layouts.hpp"

namespace tessmoor {

// The slots that can hold one slot back: those of the layer directly above
// that overlap it (half a tile is enough), and those exactly one tile width
// to its left or right in its own rows; and the other way round, the slots
// of the layer below that it covers.
struct SlotNeighbours {
    std::vector<int> above;
    std::vector<int> left;
    std::vector<int> right;
    std::vector<int> below;
    bool operator==(const SlotNeighbours&) const = default;
};

// The neighbours of every slot of a layout, by slot index.
using NeighbourTable = std::vector<SlotNeighbours>;

NeighbourTable buildNeighbourTable(std::span<const Slot> slots);

// Built once for each of LAYOUTS and kept; built afresh for any other layout.
std::shared_ptr<const NeighbourTable> neighbourTable(const Layout& layout);

// A slot is free unless a slot of the set covers it or the set holds it on
// both sides; inSet tells by slot index whether a slot is in the set.
template <typename InSet>
bool freeAmong(const SlotNeighbours& neighbours, const InSet& inSet) {
    const auto anyInSet = [&](const std::vector<int>& slots) { return std::any_of(slots.begin(), slots.end(), inSet); };
    return !anyInSet(neighbours.above) && !(anyInSet(neighbours.left) && anyInSet(neighbours.right));
}

}  // namespace tessmoor
