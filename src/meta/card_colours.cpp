#include "meta/card_colours.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace tessmoor::meta {

namespace {

using Rgb = std::array<int, 3>;

constexpr Rgb WHITE = {255, 255, 255};
constexpr Rgb BLACK = {0, 0, 0};
// A little above 4.5, so that the browser's rounding cannot take it below.
constexpr double WANTED_CONTRAST = 4.6;
constexpr int SHADING_STEPS = 32;

std::optional<Rgb> parseHex(std::string_view text) {
    if (text.size() != 7 || text[0] != '#') return std::nullopt;
    Rgb colour{};
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const char* first = text.data() + 1 + 2 * i;
        const auto [end, error] = std::from_chars(first, first + 2, colour[i], 16);
        if (error != std::errc() || end != first + 2 || colour[i] < 0) return std::nullopt;
    }
    return colour;
}

std::string hex(const Rgb& colour) {
    static constexpr std::string_view DIGITS = "0123456789abcdef";
    std::string text = "#";
    for (const int channel : colour) {
        text += DIGITS[static_cast<std::size_t>(channel / 16)];
        text += DIGITS[static_cast<std::size_t>(channel % 16)];
    }
    return text;
}

// Relative luminance, as the web's contrast rules define it.
double luminance(const Rgb& colour) {
    static constexpr std::array<double, 3> WEIGHTS = {0.2126, 0.7152, 0.0722};
    double sum = 0;
    for (std::size_t i = 0; i < colour.size(); ++i) {
        const double c = colour[i] / 255.0;
        sum += WEIGHTS[i] * (c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

double contrast(const Rgb& first, const Rgb& second) {
    const double a = luminance(first);
    const double b = luminance(second);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Rgb mix(const Rgb& from, const Rgb& to, double amount) {
    Rgb mixed{};
    for (std::size_t i = 0; i < mixed.size(); ++i)
        mixed[i] = static_cast<int>(std::lround(from[i] + (to[i] - from[i]) * amount));
    return mixed;
}

// The first step from `colour` towards `towards` that white text reads on;
// `towards` itself must be one.
Rgb shadedUnderWhite(const Rgb& colour, const Rgb& towards) {
    for (int step = 0; step < SHADING_STEPS; ++step) {
        const Rgb shaded = mix(colour, towards, static_cast<double>(step) / SHADING_STEPS);
        if (contrast(shaded, WHITE) >= WANTED_CONTRAST) return shaded;
    }
    return towards;
}

}  // namespace

CardColours cardColours(const Palette& palette) {
    const Rgb to = shadedUnderWhite(parseHex(palette.deep).value_or(BLACK), BLACK);
    const Rgb from = shadedUnderWhite(parseHex(palette.base).value_or(BLACK), to);
    return {hex(from), hex(to)};
}

double contrastRatio(std::string_view first, std::string_view second) {
    const std::optional<Rgb> a = parseHex(first);
    const std::optional<Rgb> b = parseHex(second);
    return a && b ? contrast(*a, *b) : 1.0;
}

}  // namespace tessmoor::meta
