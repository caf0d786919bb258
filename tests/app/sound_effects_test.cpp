/*
 * Checks what the sound engine asks of the audio layer for single tones, noise bursts and each
 * named effect. The engine runs on recorded audio, which keeps every node created, parameter set
 * and connection made as a line of text. Some tests compare those lines directly, while others use
 * soundsIn to condense them to one line per sound. Expected times are audio times, which start at
 * 1 in EffectsFixture, while throttling and later bursts follow the fake clock.
 */
#include <gtest/gtest.h>

#include "recorded_sounds.hpp"
#include "sound_fixture.hpp"

using namespace tessmoor::app;
using tessmoor::app::testing::SoundFixture;
using tessmoor::app::testing::soundsIn;
using tessmoor::platform::Wave;

namespace {

// Effects at audio time 1, with the music off.
struct EffectsFixture : SoundFixture {
    EffectsFixture() {
        audio.time = 1;
        // Music is off so that no notes of the tune mix with the effect under test. The call also
        // clears the recorded lines, so a test starts with an empty record.
        unlockWithMusic(false);
    }

    std::vector<std::string> play(Effect effect) {
        // Clearing first limits the result to this effect. Only sounds recorded before the clock
        // moves are returned, so bursts that come later are not included.
        audio.lines.clear();
        engine.play(effect);
        return soundsIn(audio.lines);
    }
};

}  // namespace

TEST(SoundEffects, AToneIsAnEnvelopedOscillatorOnItsBus) {
    EffectsFixture f;
    f.engine.tone({.frequency = 300, .duration = 0.2, .wave = Wave::Sine, .peak = 0.5, .delay = 0.5, .glide = 600},
                  Bus::Music);
    // The tone starts at 1 + 0.5 = 1.5 and ends 0.2 later at 1.7. The gain reaches its peak 0.01
    // after the start, and the oscillator stops 0.02 after the fade ends. The new gain is gain4
    // because unlocking already made gain1 to gain3, and gain3 is the music bus.
    const std::vector<std::string> graph = {
        "create osc1 sine",
        "set frequency osc1 300 at 1.5",
        "ramp frequency osc1 600 at 1.7",
        "create gain4 0.0001",
        "set gain gain4 0.0001 at 1.5",
        "ramp gain gain4 0.5 at 1.51",
        "ramp gain gain4 0.0001 at 1.7",
        "connect osc1 gain4",
        "connect gain4 gain3",
        "start osc1 at 1.5",
        "stop osc1 at 1.72",
    };
    EXPECT_EQ(f.audio.lines, graph);

    f.audio.lines.clear();
    f.engine.tone({.frequency = 300, .duration = 0.2, .wave = Wave::Triangle, .peak = 0.5});
    EXPECT_EQ(soundsIn(f.audio.lines), std::vector<std::string>{"tone triangle 300 at 1 peak 0.5 until 1.2 on effects"})
        << "no glide, no delay, the effects bus";
}

TEST(SoundEffects, ANoiseBurstIsFadingBandPassedNoiseStartedAtOnce) {
    EffectsFixture f;
    // A random value r becomes the sample 2r - 1, here 0.5. The fade multiplies sample i of 4 by 1
    // - i/4, which gives 0.5, 0.375, 0.25 and 0.125.
    f.random = 0.75;
    f.engine.noise({.duration = 0.0049, .gain = 0.3, .centre = 1500});
    const std::vector<std::string> graph = {
        "create buffer1 4",          "create source1 buffer1",  "create bandpass1 1500 q 0.8", "create gain4 0.3",
        "connect source1 bandpass1", "connect bandpass1 gain4", "connect gain4 gain2",         "start source1",
    };
    EXPECT_EQ(f.audio.lines, graph) << "4.9 samples make 4";
    EXPECT_EQ(f.audio.buffers.back(), (std::vector<float>{0.5f, 0.375f, 0.25f, 0.125f}));

    // The lowest random value gives full negative samples, -1 before the fade, so the noise spans
    // both signs.
    f.random = 0;
    f.engine.noise({.duration = 0.004, .gain = 0.3, .centre = 1500});
    EXPECT_EQ(f.audio.buffers.back(), (std::vector<float>{-1.f, -0.75f, -0.5f, -0.25f}));
}

TEST(SoundEffects, FixedEffectsPlayTheirRecipes) {
    struct Case {
        Effect effect;
        std::vector<std::string> sounds;
    };
    // The notes of Win start 0.11 apart and last 0.25, so neighbours overlap: the seventh starts
    // at 1 + 6 * 0.11 = 1.66 and ends at 1.91.
    const Case cases[] = {
        {Effect::Tap,
         {"noise 30 centre 3200 gain 0.2 on effects", "tone triangle 1200 at 1 peak 0.04 until 1.03 on effects"}},
        {Effect::Nope, {"tone triangle 240 at 1 glide 180 peak 0.07 until 1.1 on effects"}},
        {Effect::Hint, {"tone sine 988 at 1 glide 1319 peak 0.08 until 1.12 on effects"}},
        {Effect::Ui, {"tone triangle 740 at 1 peak 0.07 until 1.05 on effects"}},
        {Effect::Win,
         {"tone triangle 523 at 1 peak 0.13 until 1.25 on effects",
          "tone triangle 659 at 1.11 peak 0.13 until 1.36 on effects",
          "tone triangle 784 at 1.22 peak 0.13 until 1.47 on effects",
          "tone triangle 1047 at 1.33 peak 0.13 until 1.58 on effects",
          "tone triangle 784 at 1.44 peak 0.13 until 1.69 on effects",
          "tone triangle 1047 at 1.55 peak 0.13 until 1.8 on effects",
          "tone triangle 1319 at 1.66 peak 0.13 until 1.91 on effects"}},
    };
    for (const Case& c : cases) {
        // A new engine for each case keeps throttling and node numbers from carrying over.
        EffectsFixture f;
        EXPECT_EQ(f.play(c.effect), c.sounds) << c.sounds.front();
    }
}

TEST(SoundEffects, AMatchRingsAtARandomPitch) {
    struct Case {
        double random;
        std::vector<std::string> sounds;
    };
    // The base pitch is 660 + 200 * random, so 0.25 gives 710. The first tone glides to 1.5 times
    // the base, 1065, and the second sounds at twice the base, 1420, starting 0.05 later.
    const Case cases[] = {
        {0,
         {"noise 50 centre 2600 gain 0.25 on effects", "tone sine 660 at 1 glide 990 peak 0.12 until 1.15 on effects",
          "tone triangle 1320 at 1.05 peak 0.04 until 1.15 on effects"}},
        {0.25,
         {"noise 50 centre 2600 gain 0.25 on effects", "tone sine 710 at 1 glide 1065 peak 0.12 until 1.15 on effects",
          "tone triangle 1420 at 1.05 peak 0.04 until 1.15 on effects"}},
    };
    for (const Case& c : cases) {
        EffectsFixture f;
        f.random = c.random;
        EXPECT_EQ(f.play(Effect::Match), c.sounds) << c.random;
    }
}

TEST(SoundEffects, MatchesWithin40MsSoundOnce) {
    struct Case {
        double gapMs;
        std::size_t sounds;
    };
    // The limit is exact: a second match after 39 ms is swallowed and one after 40 ms sounds.
    for (const Case c : {Case{0, 1}, {39, 1}, {40, 2}, {500, 2}}) {
        EffectsFixture f;
        f.engine.play(Effect::Match);
        f.clock.advance(c.gapMs);
        f.engine.play(Effect::Match);
        // Each match has one noise burst and each burst one band-pass filter, so counting filters
        // counts matches.
        EXPECT_EQ(f.audio.named("create bandpass").size(), c.sounds) << "gap " << c.gapMs;
    }
}

TEST(SoundEffects, AShuffleIsEightRisingBurstsThatPlayOutWithSoundOff) {
    EffectsFixture f;
    f.audio.lines.clear();
    f.engine.play(Effect::Shuffle);
    // Sound goes off before the clock moves, so the seven later bursts must come although effects
    // are already disabled.
    f.engine.setSound(false);
    for (int k = 0; k < 8; ++k) {
        // The first burst is due without any time passing and the others every 40 ms, so the
        // eighth comes at 280 ms.
        f.clock.advance(k == 0 ? 0 : 40);
        const std::vector<std::string> filters = f.audio.named("create bandpass");
        // Stops the test before back() could be called on an empty list.
        ASSERT_EQ(filters.size(), static_cast<std::size_t>(k + 1)) << "at " << k * 40 << " ms";
        EXPECT_EQ(filters.back(),
                  "create bandpass" + std::to_string(k + 1) + " " + std::to_string(2000 + 150 * k) + " q 0.8");
    }
    EXPECT_EQ(soundsIn(f.audio.lines).front(), "noise 40 centre 2000 gain 0.2 on effects");
    f.clock.advance(1000);
    EXPECT_EQ(f.audio.named("create bandpass").size(), 8u) << "no more bursts";
}

TEST(SoundEffects, WithEffectsOffTapsAndMatchesAreSilentWhileTheTunePlays) {
    SoundFixture f;
    f.engine.setSound(false);
    f.unlockWithMusic(true);
    f.engine.play(Effect::Tap);
    f.engine.play(Effect::Match);
    f.clock.advance(60);
    const std::vector<std::string> sounds = soundsIn(f.audio.lines);
    // Without this check the loop below would pass on an empty list and prove nothing.
    ASSERT_FALSE(sounds.empty());
    for (const std::string& sound : sounds) EXPECT_TRUE(sound.ends_with("on music")) << sound;
}

TEST(SoundEffects, NotesGiveUpTheirHandlesOnceScheduled) {
    SoundFixture f;
    f.engine.unlock();
    // The handles held by the graph itself are the baseline that the count must return to.
    const int graph = f.audio.liveHandles;
    for (const Effect effect :
         {Effect::Tap, Effect::Match, Effect::Nope, Effect::Shuffle, Effect::Hint, Effect::Ui, Effect::Win})
        f.engine.play(effect);
    f.audio.time = 30;
    f.clock.advance(1000);
    // By the recipes above the effects need 13 oscillators, as Shuffle is made of noise, so the
    // tune's notes must be in this count too.
    EXPECT_GT(f.audio.named("create osc").size(), 40u);
    EXPECT_EQ(f.audio.liveHandles, graph);
}
