#pragma once

#include <vector>

#include "sound_notes.hpp"

namespace tessmoor::app {

enum class Effect { Tap, Match, Nope, Shuffle, Hint, Ui, Win };

// What an effect sounds: its noise bursts, then its tones.
struct Recipe {
    std::vector<Noise> noises;
    std::vector<Tone> tones;
};

// The recipe of tap, nope, hint, ui and win; none for match and shuffle,
// which are made below.
const Recipe* fixedRecipe(Effect effect);

// A match rings at a pitch of its own; random is in [0, 1).
Recipe matchRecipe(double random);
// Matches closer together than this sound once.
inline constexpr double MATCH_THROTTLE_MS = 40;

// A shuffle is a rising run of bursts, one every SHUFFLE_SPACING_MS.
inline constexpr int SHUFFLE_BURSTS = 8;
inline constexpr double SHUFFLE_SPACING_MS = 40;
Noise shuffleBurst(int index);

}  // namespace tessmoor::app
