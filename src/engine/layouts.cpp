/*
 * Holds the built layouts as drawings, in which each '#' is a tile, and turns a drawing into slot
 * positions. Layers are listed from the bottom up, and each has an offset in half tiles that lets
 * it sit between the tiles below. The order in which slots are produced matters beyond this code,
 * because a slot's index becomes its tile's id.
 */
#include "layouts.hpp"

#include <algorithm>

namespace tessmoor {

namespace {

using Rows = std::vector<std::string_view>;

Rows repeated(std::string_view row, int times) { return Rows(static_cast<std::size_t>(times), row); }

// Copies the views, not the characters, which is enough here because the rows are string literals.
// The turtle's lowest layer becomes 1 + 10 + 1 = 12 rows.
Rows joined(std::initializer_list<Rows> parts) {
    Rows all;
    for (const Rows& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

}  // namespace

// clang-format off
const std::array<Layout, LAYOUT_COUNT> LAYOUTS = {{
    {"garden", "Little Garden", {
        {repeated("######", 6), 0, 0},
        {repeated("####", 4), 2, 2},
        {{"##"}, 4, 5},
    }},
    {"tower", "Twin Towers", {
        {{"##.##", "##.##", "##.##", "#####", "#####", "##.##", "##.##", "##.##"}, 0, 0},
        {{"#..#", "#..#", "####", "####", "#..#", "#..#"}, 1, 2},
        {{"##", "##"}, 3, 6},
    }},
    {"diamond", "Diamond", {
        {{"...##...", "..####..", ".######.", "########", "########", ".######.", "..####..", "...##..."}, 0, 0},
        {{"..##..", ".####.", "######", "######", ".####.", "..##.."}, 2, 2},
        {{".##.", "####", "####", ".##."}, 4, 4},
        {{"##", "##"}, 6, 6},
    }},
    {"pyramid", "Pyramid", {
        {repeated("########", 8), 0, 0},
        {repeated("######", 6), 2, 2},
        {repeated("####", 4), 4, 4},
        {repeated("##", 2), 6, 6},
    }},
    {"butterfly", "Butterfly", {
        {{"##....##", "###..###", "########", ".######.", "..####..", ".######.", "########", "###..###", "##....##"}, 0, 0},
        {{"#....#", "##..##", "######", ".####.", "######", "##..##"}, 2, 2},
        {{".##.", "####", ".##."}, 4, 6},
    }},
    {"cross", "Holy Cross", {
        {{"..####..", "..####..", "########", "########", "########", "########", "..####..", "..####..", "..####..", "..####.."}, 0, 0},
        {{".##.", "####", "####", "####", "####", ".##.", ".##."}, 4, 2},
        {{"##", "##", "##", "##"}, 6, 4},
    }},
    {"bridge", "Sky Bridge", {
        {{"###..###", "###..###", "########", "########", "###..###", "###..###", "###..###", "########", "########", "###..###"}, 0, 0},
        {{"##..##", "######", "######", "##..##", "##..##", "######", "######"}, 2, 2},
        {{"####", "####"}, 4, 6},
    }},
    {"heart", "Heart", {
        {{".##..##.", "########", "########", "########", ".######.", "..####..", "...##..."}, 0, 0},
        {{".#..#.", "######", "######", ".####.", "..##.."}, 2, 2},
        {{"####", ".##."}, 4, 4},
    }},
    {"fortress", "Fortress", {
        {{"##.##.##", "########", "##....##", "##....##", "##....##", "##....##", "########", "##.##.##"}, 0, 0},
        {{"######", "#....#", "#....#", "#....#", "#....#", "######"}, 2, 2},
        {repeated("####", 4), 4, 4},
        {repeated("##", 2), 6, 6},
    }},
    {"turtle", "Turtle", {
        {joined({{".######."}, repeated("########", 10), {".######."}}), 0, 0},
        {repeated("######", 8), 2, 4},
        {repeated("####", 6), 4, 6},
        {repeated("##", 4), 6, 8},
        {{"##"}, 6, 11},
    }},
}};
// clang-format on

std::vector<Slot> layoutSlots(const Layout& layout) {
    // Slots come out layer by layer, then by row, then by column. Another order would renumber the
    // tiles, and a stored run, checked slot by slot against the board, would no longer fit.
    std::vector<Slot> slots;
    for (std::size_t z = 0; z < layout.layers.size(); ++z) {
        const LayoutLayer& layer = layout.layers[z];
        // Columns and rows are doubled because a tile measures two units. In the garden's top
        // layer, offset 4 and 5, the second '#' lands at x 6, y 5, z 2, halfway over the tiles at
        // y 4 and y 6 below it.
        for (std::size_t r = 0; r < layer.rows.size(); ++r)
            for (std::size_t c = 0; c < layer.rows[r].size(); ++c)
                if (layer.rows[r][c] == '#')
                    slots.push_back(
                        {2 * static_cast<int>(c) + layer.dx, 2 * static_cast<int>(r) + layer.dy, static_cast<int>(z)});
    }
    // Tiles leave in pairs, so an odd count could not be cleared; the slot dropped is the last one
    // of the highest layer that has any.
    if (slots.size() % 2 != 0) slots.pop_back();
    return slots;
}

// Counts the marks without building slots: the garden gives 36 + 16 + 2 = 54.
int tileCount(const Layout& layout) {
    int count = 0;
    for (const LayoutLayer& layer : layout.layers)
        for (std::string_view row : layer.rows) count += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    return count;
}

// Compares the id exactly, not the display name, and gives null when none fits. The pointer leads
// into LAYOUTS itself, so neighbourTable recognises the layout by its address and uses the kept
// table.
const Layout* findLayout(std::string_view id) {
    for (const Layout& layout : LAYOUTS)
        if (layout.id == id) return &layout;
    return nullptr;
}

}  // namespace tessmoor
