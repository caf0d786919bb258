#pragma once

#include <string>
#include <string_view>

#include "canvas.hpp"

namespace tessmoor::view {

// The inks of the tile motifs, the same in every theme.
namespace ink {
inline constexpr std::string_view BLUE = "#2f5fb3";
inline constexpr std::string_view GREEN = "#2e9a55";
inline constexpr std::string_view RED = "#d23a3a";
inline constexpr std::string_view GOLD = "#e0a225";
inline constexpr std::string_view DARK = "#22283a";
inline constexpr std::string_view WHITE = "#fff";
}  // namespace ink

// The lettering of tiles, "700 {size}px Fredoka, system-ui, sans-serif",
// with the size taken to the nearest whole pixel.
std::string letteringFont(double size);

// Sets the lettering font of this size and the text placement for fillText.
void setLettering(platform::Canvas& canvas, double size, platform::TextAlign align, platform::TextBaseline baseline);

}  // namespace tessmoor::view
