/*
 * Pins the exact output of Rng and hashString, so that a seed or a text keeps giving the same
 * numbers. The Rng checks start fresh generators from one seed and compare their draws, since
 * equal states must give equal sequences. The hashString checks compare with fixed values and with
 * a small reference hash.
 */
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "rng.hpp"

using tessmoor::Rng;

namespace {

// Takes the generator by value, so a caller's Rng is not advanced by these draws.
std::vector<double> draws(Rng rng, int count) {
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(rng.next());
    return out;
}

}  // namespace

TEST(Rng, FirstDrawsOfSeedOne) {
    Rng rng(1);
    EXPECT_DOUBLE_EQ(rng.next(), 0.6270739405881613);
    EXPECT_DOUBLE_EQ(rng.next(), 0.002735721180215478);
    EXPECT_DOUBLE_EQ(rng.next(), 0.5274470399599522);
}

TEST(Rng, SeedsReduceModulo32BitsAndZeroActsAsOne) {
    EXPECT_EQ(draws(Rng(0), 20), draws(Rng(1), 20));
    EXPECT_EQ(draws(Rng((1ull << 32) + 5), 20), draws(Rng(5), 20));
    EXPECT_EQ(draws(Rng(1ull << 32), 5), draws(Rng(1), 5));
}

TEST(Rng, IntStaysInItsBoundsAndAlwaysDraws) {
    Rng rng(42);
    const std::uint32_t before = rng.state();
    EXPECT_EQ(rng.int_(0, 0), 0);
    EXPECT_EQ(rng.state(), before + tessmoor::RNG_INCREMENT);

    // Cells 0 and 4 lie just outside the range 1 to 3 and catch a bound that is off by one; at()
    // throws for anything further out. An even spread gives about 1000 hits a value, so 800 leaves
    // room for chance.
    std::array<int, 5> seen{};
    for (int i = 0; i < 3000; ++i) ++seen.at(static_cast<std::size_t>(rng.int_(1, 3)));
    EXPECT_EQ(seen[0], 0);
    EXPECT_EQ(seen[4], 0);
    for (int v = 1; v <= 3; ++v) EXPECT_GT(seen[static_cast<std::size_t>(v)], 800);
}

TEST(Rng, RangePickAndChanceUseOneDrawEach) {
    // Each generator below starts from seed 7 again, so its first draw is u.
    const double u = Rng(7).next();
    Rng rng(7);
    EXPECT_DOUBLE_EQ(rng.range(2, 4), 2 + 2 * u);

    const std::array<char, 4> items = {'a', 'b', 'c', 'd'};
    Rng picker(7);
    EXPECT_EQ(picker.pick<char>(items), items[static_cast<std::size_t>(u * 4)]);

    Rng coin(7);
    EXPECT_EQ(coin.chance(u), false);  // u < u is false
    Rng coin2(7);
    EXPECT_EQ(coin2.chance(u + 1e-9), true);
}

TEST(Rng, StateCanBeReadAndWritten) {
    Rng a(99);
    a.next();
    Rng b(1);
    // The added 2^32 must drop out, leaving b in the same 32-bit state as a.
    b.state(a.state() + (1ull << 32));
    EXPECT_EQ(draws(a, 5), draws(b, 5));
}

TEST(HashString, IsFnv1aOverCharacterCodes) {
    EXPECT_EQ(tessmoor::hashString("abc"), 440920331u);
    EXPECT_EQ(tessmoor::hashString(""), 2166136261u);
    EXPECT_EQ(tessmoor::hashString("tessmoor-daily-2025-01-01"), 2869255187u);
}

TEST(HashString, HashesUtf16CodeUnitsOfNonAsciiText) {
    // "é" is one code unit 0xE9; "😀" is the surrogate pair D83D DE00.
    const auto fnv = [](std::initializer_list<std::uint32_t> units) {
        std::uint32_t h = 2166136261u;
        for (std::uint32_t u : units) h = (h ^ u) * 16777619u;
        return h;
    };
    // The bytes C3 A9 are UTF-8 and have to be decoded to the unit E9 before hashing.
    EXPECT_EQ(tessmoor::hashString("\xC3\xA9"), fnv({0xE9}));
    EXPECT_EQ(tessmoor::hashString("\xF0\x9F\x98\x80"), fnv({0xD83D, 0xDE00}));
}
