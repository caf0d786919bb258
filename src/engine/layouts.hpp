#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace tessmoor {

// One layer of a board shape: rows top to bottom, '#' a slot, '.' none;
// dx and dy shift the layer in half-tile units.
struct LayoutLayer {
    std::vector<std::string_view> rows;
    int dx = 0;
    int dy = 0;
};

struct Layout {
    std::string_view id;
    std::string_view name;
    std::vector<LayoutLayer> layers;  // bottom first; the index is the layer height z
};

// A tile position in half-tile units; a tile covers 2 x 2 units.
struct Slot {
    int x;
    int y;
    int z;
    bool operator==(const Slot&) const = default;
};

inline constexpr int LAYOUT_COUNT = 10;
extern const std::array<Layout, LAYOUT_COUNT> LAYOUTS;

// The ordered slot list; a slot's index is the id of the tile dealt onto it.
std::vector<Slot> layoutSlots(const Layout& layout);

// The number of '#' cells over all layers.
int tileCount(const Layout& layout);

// The layout with the given id, or nullptr.
const Layout* findLayout(std::string_view id);

}  // namespace tessmoor
