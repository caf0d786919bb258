/*
 * Checks when the engine suspends the audio context to save work and how it wakes it again. The
 * tests move the fake clock by hand and look for "suspend" and "resume" among the recorded lines.
 * Sleep is due 5 seconds after the last sound ends, and a playing tune puts it off.
 */
#include <gtest/gtest.h>

#include <functional>

#include "recorded_sounds.hpp"
#include "sound_fixture.hpp"

using namespace tessmoor::app;
using tessmoor::app::testing::SoundFixture;
using tessmoor::app::testing::soundsIn;
using tessmoor::platform::Wave;

namespace {

constexpr double TEN_MINUTES_MS = 10 * 60 * 1000;

// Looks at the recorded lines, not at the current state, so clearing the lines also forgets an
// earlier suspend.
bool slept(const SoundFixture& f) { return !f.audio.named("suspend").empty(); }

}  // namespace

TEST(SoundSleep, TheContextIsSuspendedFiveSecondsAfterTheLastSoundFallsSilent) {
    struct Case {
        const char* what;
        std::function<void(SoundFixture&)> act;
        double sleepsAtMs;
    };
    // Times count from the start of the fixture: the end of the last sound plus 5000. The delayed
    // tone gives 500 + 1000 + 20 + 5000 = 6520, and the shuffle 280 + 40 + 5000 = 5320.
    const Case cases[] = {
        {"the unlock alone", [](SoundFixture&) {}, 5000},
        {"a later unlock",
         [](SoundFixture& f) {
             f.clock.advance(3000);
             f.engine.unlock();
         },
         8000},
        {"a delayed tone: 0.5 + 1 + 0.02 s of release",
         [](SoundFixture& f) {
             f.engine.tone({440, 1, Wave::Sine, 0.1, 0.5});
         },
         6520},
        {"a noise burst",
         [](SoundFixture& f) {
             f.engine.noise({0.2, 0.2, 1000});
         },
         5200},
        {"a shuffle: its last burst starts at 280 ms and lasts 40",
         [](SoundFixture& f) { f.engine.play(Effect::Shuffle); }, 5320},
    };
    for (const Case& c : cases) {
        SoundFixture f;
        f.unlockWithMusic(false);
        c.act(f);
        // Stops 1 ms before the deadline. The current time is subtracted because an action may
        // have moved the clock: the later unlock leaves 8000 - 1 - 3000 = 4999 to go.
        f.clock.advance(c.sleepsAtMs - 1 - f.clock.nowMs());
        EXPECT_FALSE(slept(f)) << c.what;
        f.clock.advance(2);
        EXPECT_EQ(f.audio.named("suspend").size(), 1u) << c.what;
        EXPECT_TRUE(f.audio.suspended) << c.what;
        // A sleeping engine must leave no timer running.
        EXPECT_EQ(f.clock.pendingTimers(), 0u) << c.what;
    }
}

TEST(SoundSleep, ASoundAfterALongSilenceResumesTheContextAndPlaysInFull) {
    SoundFixture awake;
    awake.unlockWithMusic(false);
    awake.engine.play(Effect::Tap);

    // The browser may still report a context running while its suspend is on
    // its way; the engine resumes it all the same.
    for (const bool reportsSuspended : {true, false}) {
        SoundFixture f;
        f.unlockWithMusic(false);
        f.clock.advance(TEN_MINUTES_MS);
        ASSERT_TRUE(slept(f));
        f.audio.suspended = reportsSuspended;
        f.audio.lines.clear();

        f.engine.play(Effect::Tap);
        // Resuming has to come before any node of the sound is made.
        EXPECT_EQ(f.audio.lines.front(), "resume") << reportsSuspended;
        EXPECT_EQ(soundsIn(f.audio.lines), soundsIn(awake.audio.lines)) << reportsSuspended;

        f.audio.lines.clear();
        f.clock.advance(TEN_MINUTES_MS);
        // Ten minutes must bring exactly one suspend and nothing else.
        EXPECT_EQ(f.audio.lines, std::vector<std::string>{"suspend"}) << "asleep again, " << reportsSuspended;
    }
}

TEST(SoundSleep, TheTuneKeepsTheContextAwakeUntilItStops) {
    SoundFixture f;
    f.unlockWithMusic(true);
    f.clock.advance(TEN_MINUTES_MS);
    EXPECT_FALSE(slept(f));

    f.engine.setMusic(false);
    // The five seconds count from the moment the music is switched off.
    f.clock.advance(4999);
    EXPECT_FALSE(slept(f)) << "the tune's own notes are long over";
    f.clock.advance(1);
    EXPECT_TRUE(slept(f));
}
