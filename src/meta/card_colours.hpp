#pragma once

#include <string>
#include <string_view>

#include "meta/meta_types.hpp"

// The season button's gradient, from the palette's base to its deep colour,
// each shaded only as far as white text on it needs to be read.
namespace tessmoor::meta {

struct CardColours {
    std::string from;  // "#rrggbb"
    std::string to;
};

// The base moves towards the (shaded) deep colour and the deep colour
// towards black, each until white text on it has a contrast of at least
// 4.5 to 1; a colour that is not "#rrggbb" counts as black.
CardColours cardColours(const Palette& palette);

// The contrast ratio of two "#rrggbb" colours, 1 to 21; 1 when either is
// not one.
double contrastRatio(std::string_view first, std::string_view second);

}  // namespace tessmoor::meta
