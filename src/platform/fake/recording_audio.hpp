#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "audio.hpp"

namespace tessmoor::platform::fake {

// Sound that is only written down: every graph operation becomes one line of
// text. Nodes are named by kind and number ("gain1", "osc2", "buffer1",
// "source1", "bandpass1", and "output"), numbers are rounded to four
// decimals and written in their shortest form:
//   "create context", "resume", "suspend",
//   "create gain1 0.8", "create osc1 triangle", "create buffer1 30",
//   "create source1 buffer1", "create bandpass1 3200 q 0.8",
//   "connect gain1 output", "set gain gain4 0.0001 at 0.5",
//   "ramp gain gain4 0.04 at 0.51", "set frequency osc1 1200 at 0.5",
//   "ramp frequency osc1 1800 at 0.53", "start osc1 at 0.5",
//   "stop osc1 at 0.55", "start source1".
class RecordingAudio : public Audio {
public:
    std::vector<std::string> lines;
    // False on a platform without audio synthesis: no context is made.
    bool available = true;
    // The context's clock, in seconds.
    double time = 0;
    double sampleRate = 1000;
    bool suspended = false;
    // Nodes and buffers alive on the caller's side, the context's output
    // included.
    int liveHandles = 0;
    // The samples of every buffer made, in order.
    std::vector<std::vector<float>> buffers;

    std::unique_ptr<AudioContext> createContext() override;

    // The lines that start with this text.
    std::vector<std::string> named(std::string_view prefix) const;

    // For the recorded nodes: the next name of a kind, and a new line.
    std::string nextName(const std::string& kind);
    void record(std::string line);

private:
    std::map<std::string, int> counts_;
};

}  // namespace tessmoor::platform::fake
