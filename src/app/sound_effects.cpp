/*
 * Describes the game's effects as numbers for the sound engine to perform: a table for the effects
 * that stay the same, and functions for those that vary.
 */
#include "sound_effects.hpp"

#include <algorithm>

namespace tessmoor::app {

namespace {

using enum platform::Wave;

struct FixedRecipe {
    Effect effect;
    Recipe recipe;
};

// Noises: duration s, gain, centre Hz.
// Tones: frequency Hz, duration s, wave, peak, delay s, glide target Hz.
const FixedRecipe FIXED_RECIPES[] = {
    {Effect::Tap, {{{0.03, 0.2, 3200}}, {{1200, 0.03, Triangle, 0.04}}}},
    {Effect::Nope, {{}, {{240, 0.1, Triangle, 0.07, 0, 180}}}},
    {Effect::Hint, {{}, {{988, 0.12, Sine, 0.08, 0, 1319}}}},
    {Effect::Ui, {{}, {{740, 0.05, Triangle, 0.07}}}},
    {Effect::Win,
     {{},
      {{523, 0.25, Triangle, 0.13, 0.00},
       {659, 0.25, Triangle, 0.13, 0.11},
       {784, 0.25, Triangle, 0.13, 0.22},
       {1047, 0.25, Triangle, 0.13, 0.33},
       {784, 0.25, Triangle, 0.13, 0.44},
       {1047, 0.25, Triangle, 0.13, 0.55},
       {1319, 0.25, Triangle, 0.13, 0.66}}}},
};

}  // namespace

// The pointer leads into the static table, so the caller does not own it. An effect without a row
// gives null, which must be tested or ruled out before use.
const Recipe* fixedRecipe(Effect effect) {
    const auto found = std::find_if(std::begin(FIXED_RECIPES), std::end(FIXED_RECIPES),
                                    [effect](const FixedRecipe& fixed) { return fixed.effect == effect; });
    return found == std::end(FIXED_RECIPES) ? nullptr : &found->recipe;
}

Recipe matchRecipe(double random) {
    // With random at 0.5, f is 760 Hz: the first tone glides up to 1140 Hz, and a fainter one at
    // 1520 Hz joins 0.05 s later.
    const double f = 660 + random * 200;
    return {{{0.05, 0.25, 2600}}, {{f, 0.15, Sine, 0.12, 0, 1.5 * f}, {2 * f, 0.1, Triangle, 0.04, 0.05}}};
}

// Indexes 0 to 7 climb from 2000 Hz to 3050 Hz.
Noise shuffleBurst(int index) { return {0.04, 0.2, 2000 + 150.0 * index}; }

}  // namespace tessmoor::app
