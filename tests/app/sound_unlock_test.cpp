/*
 * Checks what unlock() does on its first and later calls: building the gain graph, resuming the
 * context and starting the music. The tests call engine.unlock() directly instead of
 * unlockWithMusic(), which would clear the lines recorded while the graph is built.
 */
#include <gtest/gtest.h>

#include "sound_fixture.hpp"

using namespace tessmoor::app;
using tessmoor::app::testing::SoundFixture;

TEST(SoundUnlock, FirstUnlockBuildsTheGraphOnlyOnce) {
    SoundFixture f;
    f.engine.unlock();
    // gain1 is the master level in front of the output. The effects bus gain2 and the quieter
    // music bus gain3 both feed it.
    const std::vector<std::string> graph = {
        "create context",      "create gain1 0.8",  "connect gain1 output", "create gain2 1",
        "connect gain2 gain1", "create gain3 0.22", "connect gain3 gain1",
    };
    EXPECT_EQ(f.audio.lines, graph);
    f.engine.unlock();
    EXPECT_EQ(f.audio.lines, graph);
}

TEST(SoundUnlock, EveryUnlockResumesASuspendedContext) {
    SoundFixture f;
    // Set before the first unlock, so the resume has to follow the building of the graph.
    f.audio.suspended = true;
    f.engine.unlock();
    EXPECT_EQ(f.audio.lines.back(), "resume");
    f.audio.lines.clear();

    f.engine.unlock();
    EXPECT_TRUE(f.audio.lines.empty()) << "running: nothing to resume";

    f.audio.suspended = true;
    f.engine.unlock();
    EXPECT_EQ(f.audio.lines, std::vector<std::string>{"resume"});
}

TEST(SoundUnlock, OnlyTheFirstUnlockStartsTheMusicAndOnlyWhenItIsOn) {
    for (const bool music : {true, false}) {
        SoundFixture f;
        f.engine.setMusic(music);
        f.engine.unlock();
        // Switching the music on after the first unlock must not let the second unlock start it,
        // so the note count depends only on the setting at the first.
        f.engine.setMusic(true);
        f.engine.unlock();
        f.clock.advance(60);
        // The scheduler's first run places the first chord's two notes.
        EXPECT_EQ(f.audio.named("create osc").size(), music ? 2u : 0u) << "music " << music;
    }
}

TEST(SoundUnlock, WithoutAGraphEveryCallIsSilentAndHarmless) {
    // Before the first unlock, and after it on a platform without audio.
    for (const bool platformHasAudio : {true, false}) {
        SoundFixture f;
        f.audio.available = platformHasAudio;
        // With audio available, unlock is never called, so the engine has no graph because nobody
        // asked for one.
        if (!platformHasAudio) f.engine.unlock();

        for (const Effect effect :
             {Effect::Tap, Effect::Match, Effect::Nope, Effect::Shuffle, Effect::Hint, Effect::Ui, Effect::Win})
            f.engine.play(effect);
        f.engine.tone({440, 0.1, tessmoor::platform::Wave::Sine, 0.1});
        f.engine.noise({0.1, 0.2, 1000});
        f.engine.startMusic();
        f.engine.schedule();
        f.engine.stopMusic();
        f.engine.setSound(false);
        f.engine.setMusic(false);
        EXPECT_FALSE(f.engine.throttle(Effect::Match, 40));
        // Gives a timer set by one of the calls above time to fire and show itself in the lines.
        f.clock.advance(1000);

        EXPECT_TRUE(f.audio.lines.empty()) << "audio " << platformHasAudio;
        EXPECT_EQ(f.clock.pendingTimers(), 0u);
        EXPECT_EQ(f.audio.liveHandles, 0);
    }
}

TEST(SoundUnlock, APlatformWithoutAudioIsAskedAgainAtEveryUnlock) {
    SoundFixture f;
    f.audio.available = false;
    f.engine.unlock();
    f.audio.available = true;
    f.engine.unlock();
    // The failed attempt records nothing and is not remembered as final, so the second unlock
    // starts by creating the context.
    EXPECT_EQ(f.audio.lines.front(), "create context");
}
