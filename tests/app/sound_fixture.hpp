#pragma once

#include "fake/fake_clock.hpp"
#include "fake/recording_audio.hpp"
#include "sound_engine.hpp"

namespace tessmoor::app::testing {

// A sound engine on recorded audio and a hand-moved clock, with a random
// source the test sets.
struct SoundFixture {
    platform::fake::RecordingAudio audio;
    platform::fake::FakeClock clock;
    double random = 0.5;
    SoundEngine engine{audio, clock, [this] { return random; }};

    // The first unlock, with the music on or off, forgetting what building
    // the graph recorded.
    void unlockWithMusic(bool on) {
        engine.setMusic(on);
        engine.unlock();
        audio.lines.clear();
    }
};

}  // namespace tessmoor::app::testing
