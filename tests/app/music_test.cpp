#include <gtest/gtest.h>

#include "music_score.hpp"
#include "recorded_sounds.hpp"
#include "sound_fixture.hpp"

using namespace tessmoor::app;
using tessmoor::app::testing::SoundFixture;
using tessmoor::app::testing::soundsIn;

namespace {

// The tune started by the first unlock at audio time 10: its first step is
// due at 10.1, each next one L = 0.41667 s later.
struct MusicFixture : SoundFixture {
    MusicFixture() {
        audio.time = 10;
        unlockWithMusic(true);
    }

    // One run of the scheduler's timer at this audio time; what it placed.
    std::vector<std::string> tickAt(double time) {
        audio.time = time;
        audio.lines.clear();
        clock.advance(60);
        return soundsIn(audio.lines);
    }
};

const char* const STEP_0[] = {
    "tone triangle 73.4162 at 10.1 peak 0.5 until 10.85 on music",  // bass D2, 1.8 L
    "tone sine 587.3295 at 10.1 peak 0.16 until 10.7667 on music",  // D5, 1.6 L
};

}  // namespace

TEST(Music, TheSchedulerPlacesStepsWithinTheLookAheadEvery60Ms) {
    MusicFixture f;
    f.clock.advance(59);
    EXPECT_TRUE(f.audio.lines.empty()) << "nothing before the timer's first run";

    // Placed from nextNote, whatever the time now: 10.05 + 0.05.
    EXPECT_EQ(f.tickAt(10.05), (std::vector<std::string>{STEP_0[0], STEP_0[1]}));
    // Step 1 at 10.5167 is due once now + 0.25 passes it.
    EXPECT_TRUE(f.tickAt(10.26).empty());
    EXPECT_EQ(f.tickAt(10.27),
              std::vector<std::string>{"tone sine 739.9888 at 10.5167 peak 0.16 until 11.1833 on music"})
        << "odd steps have no bass; F#5";
    EXPECT_EQ(f.tickAt(10.7), (std::vector<std::string>{
                                  "tone triangle 73.4162 at 10.9333 peak 0.5 until 11.6833 on music",
                                  "tone sine 880 at 10.9333 peak 0.16 until 11.6 on music",
                              }));
    // A late timer catches up with every step due, at its own time.
    EXPECT_EQ(f.tickAt(12.5).size(), 6u) << "steps 3 to 6";
    EXPECT_EQ(f.clock.pendingTimers(), 1u);
}

TEST(Music, StepsWalkTheFourChordsInArpeggiosOverTheirBass) {
    // MIDI notes, an octave above each chord, and the bass two octaves below.
    const int arpeggios[4][8] = {
        {74, 78, 81, 78, 81, 78, 74, 81},  // D major
        {71, 74, 78, 74, 78, 74, 71, 78},  // B minor
        {76, 79, 83, 79, 83, 79, 76, 83},  // E minor
        {69, 73, 76, 73, 76, 73, 69, 76},  // A major
    };
    const int basses[4] = {38, 35, 40, 33};
    for (long long step = 0; step < 40; ++step) {
        const int chord = static_cast<int>(step / 8 % 4);
        const int beat = static_cast<int>(step % 8);
        const std::vector<Tone> tones = stepTones(step, 0.5);
        ASSERT_EQ(tones.size(), beat % 2 == 0 ? 2u : 1u) << "step " << step;
        if (beat % 2 == 0) {
            EXPECT_DOUBLE_EQ(tones.front().frequency, midiFrequency(basses[chord])) << step;
        }
        EXPECT_DOUBLE_EQ(tones.back().frequency, midiFrequency(arpeggios[chord][beat])) << step;
        for (const Tone& tone : tones) EXPECT_EQ(tone.delay, 0.5);
    }
}

TEST(Music, MidiNotesAreEqualTemperedFromA440) {
    struct Case {
        int note;
        double hertz;
    };
    for (const Case c : {Case{69, 440}, {81, 880}, {57, 220}, {60, 261.6256}, {33, 55}})
        EXPECT_NEAR(midiFrequency(c.note), c.hertz, 1e-4) << c.note;
}

TEST(Music, StartingWhileTheTuneRunsChangesNothing) {
    MusicFixture f;
    f.tickAt(10);
    f.engine.startMusic();
    EXPECT_EQ(f.clock.pendingTimers(), 1u) << "one scheduler";
    EXPECT_TRUE(f.tickAt(10).empty()) << "the tune did not start over";
}

TEST(Music, AStopThenAStartBeginsAgainFromTheFirstChord) {
    MusicFixture f;
    f.tickAt(14);  // well into the second chord
    f.engine.stopMusic();
    EXPECT_TRUE(f.tickAt(15).empty()) << "no notes after those already placed";

    f.audio.time = 20;
    f.engine.startMusic();
    EXPECT_EQ(f.tickAt(20), (std::vector<std::string>{
                                "tone triangle 73.4162 at 20.1 peak 0.5 until 20.85 on music",
                                "tone sine 587.3295 at 20.1 peak 0.16 until 20.7667 on music",
                            }));
}

TEST(Music, SwitchingMusicOffStopsTheTuneAndOnDoesNotRestartIt) {
    MusicFixture f;
    f.engine.setMusic(false);
    EXPECT_TRUE(f.tickAt(11).empty());
    f.engine.startMusic();
    EXPECT_TRUE(f.tickAt(12).empty()) << "music off: no tune";

    f.engine.setMusic(true);
    EXPECT_TRUE(f.tickAt(13).empty());
    f.engine.startMusic();
    EXPECT_EQ(f.tickAt(13).size(), 2u) << "the first chord";
}
