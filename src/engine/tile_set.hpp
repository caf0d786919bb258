#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tessmoor {

// A set of tiles by their index in a position of at most 256 tiles: the
// solver's alive sets and its masks of neighbours and kinds.
class TileSet {
public:
    static constexpr int CAPACITY = 256;

    bool has(int i) const { return (words_[word(i)] & bit(i)) != 0; }
    void add(int i) { words_[word(i)] |= bit(i); }
    void remove(int i) { words_[word(i)] &= ~bit(i); }

    bool empty() const {
        for (std::uint64_t w : words_)
            if (w != 0) return false;
        return true;
    }

    int count() const {
        int n = 0;
        for (std::uint64_t w : words_) n += std::popcount(w);
        return n;
    }

    bool meets(const TileSet& other) const {
        for (std::size_t i = 0; i < WORDS; ++i)
            if ((words_[i] & other.words_[i]) != 0) return true;
        return false;
    }

    TileSet operator&(const TileSet& other) const {
        TileSet both;
        for (std::size_t i = 0; i < WORDS; ++i) both.words_[i] = words_[i] & other.words_[i];
        return both;
    }

    TileSet operator|(const TileSet& other) const {
        TileSet either;
        for (std::size_t i = 0; i < WORDS; ++i) either.words_[i] = words_[i] | other.words_[i];
        return either;
    }

    TileSet without(const TileSet& other) const {
        TileSet rest;
        for (std::size_t i = 0; i < WORDS; ++i) rest.words_[i] = words_[i] & ~other.words_[i];
        return rest;
    }

    // Calls visit with each index in the set, lowest first.
    template <typename Visit>
    void forEach(const Visit& visit) const {
        for (std::size_t i = 0; i < WORDS; ++i)
            for (std::uint64_t w = words_[i]; w != 0; w &= w - 1) visit(static_cast<int>(i * 64) + std::countr_zero(w));
    }

    std::size_t hash() const {
        std::uint64_t h = 0;
        for (std::uint64_t w : words_) h = (h ^ w) * 0x9E3779B97F4A7C15ull + (h >> 29);
        return static_cast<std::size_t>(h);
    }

    bool operator==(const TileSet&) const = default;

private:
    static constexpr std::size_t WORDS = CAPACITY / 64;
    static std::size_t word(int i) { return static_cast<std::size_t>(i) / 64; }
    static std::uint64_t bit(int i) { return std::uint64_t{1} << (static_cast<unsigned>(i) % 64); }

    std::array<std::uint64_t, WORDS> words_{};
};

}  // namespace tessmoor
