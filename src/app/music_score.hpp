#pragma once

#include <array>
#include <vector>

#include "sound_notes.hpp"

namespace tessmoor::app {

// The background tune: eighth notes at 72 beats per minute over four
// chords, each held for eight steps, then round again.
inline constexpr double STEP_SECONDS = 60.0 / 72 / 2;
inline constexpr int STEPS_PER_CHORD = 8;

// Notes are MIDI note numbers.
struct Chord {
    std::array<int, 3> notes;
    int bass;  // two octaves below the first note
};

inline constexpr std::array<Chord, 4> CHORDS = {{
    {{62, 66, 69}, 38},  // D major
    {{59, 62, 66}, 35},  // B minor
    {{64, 67, 71}, 40},  // E minor
    {{57, 61, 64}, 33},  // A major
}};

// Which chord note each of a chord's eight steps plays.
inline constexpr std::array<int, STEPS_PER_CHORD> ARPEGGIO = {0, 1, 2, 1, 2, 1, 0, 2};

double midiFrequency(int note);

// The tones of one step of the tune, starting delay seconds from now: the
// arpeggio note an octave above the chord, and on even steps a long bass
// note under it.
std::vector<Tone> stepTones(long long step, double delay);

}  // namespace tessmoor::app
