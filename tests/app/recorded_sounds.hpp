#pragma once

#include <string>
#include <vector>

namespace tessmoor::app::testing {

// The tones and noise bursts of an audio recording, one line each:
//   "tone sine 988 at 1 glide 1319 peak 0.08 until 1.12 on effects"
//   "noise 30 centre 3200 gain 0.2 on effects"
// A tone is its wave, its frequency from its start, the frequency it glides
// to, its envelope's peak and the time it falls silent; a noise burst is its
// sample count, its filter's centre and its gain. The bus is named after the
// sound engine's gain nodes (gain2 the effects, gain3 the music).
std::vector<std::string> soundsIn(const std::vector<std::string>& lines);

}  // namespace tessmoor::app::testing
