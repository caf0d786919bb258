#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tessmoor {

inline constexpr std::uint32_t RNG_INCREMENT = 0x6D2B79F5u;

// Mulberry32: the seeded generator behind every deal and shuffle.
class Rng {
public:
    explicit Rng(std::uint64_t seed);

    // One draw in [0, 1). Inline: the deal's ordering makes thousands.
    double next() {
        state_ += RNG_INCREMENT;
        std::uint32_t t = state_;
        t = (t ^ (t >> 15)) * (t | 1u);
        t ^= t + (t ^ (t >> 7)) * (t | 61u);
        return static_cast<double>(t ^ (t >> 14)) / 4294967296.0;
    }

    double range(double a, double b);  // a + (b - a) * u
    int int_(int lo, int hi);          // floor(lo + (hi + 1 - lo) * u): lo..hi inclusive
    bool chance(double p);             // u < p

    template <typename T>
    const T& pick(std::span<const T> items) {
        return items[static_cast<std::size_t>(next() * static_cast<double>(items.size()))];
    }

    std::uint32_t state() const { return state_; }
    void state(std::uint64_t value) { state_ = static_cast<std::uint32_t>(value); }

private:
    std::uint32_t state_;
};

// 32-bit FNV-1a over the UTF-16 code units of a UTF-8 text.
std::uint32_t hashString(std::string_view utf8);

}  // namespace tessmoor
