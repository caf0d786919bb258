#pragma once

#include <optional>

#include "audio.hpp"

namespace tessmoor::app {

// One oscillator note under a short swell-and-fade envelope.
struct Tone {
    double frequency;  // Hz
    double duration;   // seconds from its start to silence
    platform::Wave wave;
    double peak;                                 // the envelope's top gain
    double delay = 0;                            // seconds from now to its start
    std::optional<double> glide = std::nullopt;  // the frequency it slides to by its end
};

// One burst of noise fading to silence, through a band-pass filter.
struct Noise {
    double duration;  // seconds
    double gain;
    double centre;  // Hz, the filter's centre frequency
};

}  // namespace tessmoor::app
