/*
 * Seeds the generator, shapes its draws into ranges and chances, and hashes text. Each shaping
 * method takes exactly one draw, so callers can rely on how far the sequence moves.
 */
#include "rng.hpp"

#include <cmath>

namespace tessmoor {

Rng::Rng(std::uint64_t seed) : state_(static_cast<std::uint32_t>(seed)) {
    // Also catches a 64-bit seed whose low half is zero; such seeds deal like seed 1.
    if (state_ == 0) state_ = 1;
}

double Rng::range(double a, double b) { return a + (b - a) * next(); }

// Works in double so that hi + 1 cannot overflow; for 1..3 a draw of 0.5 gives floor(2.5) = 2.
int Rng::int_(int lo, int hi) {
    const double u = next();
    return static_cast<int>(std::floor(lo + (static_cast<double>(hi) + 1 - lo) * u));
}

bool Rng::chance(double p) { return next() < p; }

namespace {

constexpr std::uint32_t FNV_OFFSET = 2166136261u;
constexpr std::uint32_t FNV_PRIME = 16777619u;

std::uint32_t fnvStep(std::uint32_t h, std::uint32_t unit) { return (h ^ unit) * FNV_PRIME; }

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte stands for itself.
std::uint32_t decodeCodePoint(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    if (extra == 0 || i + extra >= text.size()) {
        ++i;
        return lead;
    }
    // Keeps the lead byte's payload bits: five, four or three for one, two or three following
    // bytes.
    std::uint32_t cp = lead & (0x3Fu >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Only the lead is consumed, so the bytes after it are decoded again on their own.
            ++i;
            return lead;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return cp;
}

}  // namespace

std::uint32_t hashString(std::string_view utf8) {
    std::uint32_t h = FNV_OFFSET;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::uint32_t cp = decodeCodePoint(utf8, i);
        // Splits into a surrogate pair: U+1F600 is hashed as D83D, then DE00.
        if (cp >= 0x10000) {
            h = fnvStep(h, 0xD800 + ((cp - 0x10000) >> 10));
            h = fnvStep(h, 0xDC00 + ((cp - 0x10000) & 0x3FF));
        } else {
            h = fnvStep(h, cp);
        }
    }
    return h;
}

}  // namespace tessmoor
