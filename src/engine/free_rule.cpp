/*
 * Works out from slot positions which slots can block each other, so that testing a tile later
 * means looking through a few short lists. The tables hold slot indexes and are shared between
 * boards as constants.
 */
#include "free_rule.hpp"

#include <array>
#include <cstdlib>
#include <mutex>

namespace tessmoor {

namespace {

// Enters what slot s and slot o are to each other, as seen from s.
void addNeighbour(NeighbourTable& table, std::span<const Slot> slots, std::size_t s, std::size_t o) {
    const Slot& slot = slots[s];
    const Slot& other = slots[o];
    // A tile is two units wide and high, so rows 0 and 1 overlap while rows 0 and 2 do not.
    const bool rowsOverlap = std::abs(other.y - slot.y) < 2;
    const bool columnsOverlap = std::abs(other.x - slot.x) < 2;
    const int index = static_cast<int>(o);
    if (other.z == slot.z + 1 && rowsOverlap && columnsOverlap) {
        table[s].above.push_back(index);
    } else if (other.z == slot.z - 1 && rowsOverlap && columnsOverlap) {
        table[s].below.push_back(index);
    } else if (other.z == slot.z && rowsOverlap) {
        if (other.x == slot.x - 2) table[s].left.push_back(index);
        if (other.x == slot.x + 2) table[s].right.push_back(index);
    }
}

std::shared_ptr<const NeighbourTable> tableOf(const Layout& layout) {
    return std::make_shared<const NeighbourTable>(buildNeighbourTable(layoutSlots(layout)));
}

}  // namespace

NeighbourTable buildNeighbourTable(std::span<const Slot> slots) {
    NeighbourTable table(slots.size());
    // Every ordered pair is visited, so each slot gets its own view of the other.
    for (std::size_t s = 0; s < slots.size(); ++s)
        for (std::size_t o = 0; o < slots.size(); ++o)
            if (o != s) addNeighbour(table, slots, s, o);
    return table;
}

std::shared_ptr<const NeighbourTable> neighbourTable(const Layout& layout) {
    // Each built layout's table is made once, when a board first needs it.
    static std::array<std::once_flag, LAYOUT_COUNT> made;
    static std::array<std::shared_ptr<const NeighbourTable>, LAYOUT_COUNT> kept;
    for (std::size_t i = 0; i < LAYOUT_COUNT; ++i) {
        // Layouts are told apart by address; a copy of a built one gets a fresh table.
        if (&layout != &LAYOUTS[i]) continue;
        // Boards made at the same time on several threads wait here until the table is ready.
        std::call_once(made[i], [i] { kept[i] = tableOf(LAYOUTS[i]); });
        return kept[i];
    }
    return tableOf(layout);
}

}  // namespace tessmoor
