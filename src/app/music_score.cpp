/*
 * Computes the tones of a looping tune from the step number alone, so a caller can ask for steps
 * in any order.
 */
#include "music_score.hpp"

#include <cmath>

namespace tessmoor::app {

namespace {

using enum platform::Wave;

constexpr bool bassesSitTwoOctavesDown() {
    for (const Chord& chord : CHORDS)
        if (chord.bass != chord.notes[0] - 24) return false;
    return true;
}
// Changing a chord's first note without its bass stops the build here.
static_assert(bassesSitTwoOctavesDown());

constexpr double BASS_LENGTH = 1.8 * STEP_SECONDS;
constexpr double BASS_PEAK = 0.5;
constexpr double ARPEGGIO_LENGTH = 1.6 * STEP_SECONDS;
constexpr double ARPEGGIO_PEAK = 0.16;

}  // namespace

// Equal temperament around note 69 at 440 Hz: twelve notes down, 57 gives 220 Hz.
double midiFrequency(int note) { return 440 * std::pow(2.0, (note - 69) / 12.0); }

std::vector<Tone> stepTones(long long step, double delay) {
    // The step must not be negative. Step 35 gives 35 / 8 % 4 = 0, the first chord, and beat 3,
    // whose note is 66 + 12 = 78.
    const Chord& chord = CHORDS[static_cast<std::size_t>(step / STEPS_PER_CHORD % CHORDS.size())];
    const auto beat = static_cast<std::size_t>(step % STEPS_PER_CHORD);
    const int note = chord.notes[static_cast<std::size_t>(ARPEGGIO[beat])] + 12;
    std::vector<Tone> tones;
    if (beat % 2 == 0) tones.push_back({midiFrequency(chord.bass), BASS_LENGTH, Triangle, BASS_PEAK, delay});
    tones.push_back({midiFrequency(note), ARPEGGIO_LENGTH, Sine, ARPEGGIO_PEAK, delay});
    return tones;
}

}  // namespace tessmoor::app
