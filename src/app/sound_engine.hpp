#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "audio.hpp"
#include "clock.hpp"
#include "sound_effects.hpp"
#include "sound_notes.hpp"

namespace tessmoor::app {

enum class Bus { Effects, Music };

// All of the game's sound, synthesised as it plays: short effects and a
// looping tune. The graph (master gain into the output, effects and music
// buses into the master) is built on the first unlock, which must come from
// the player's input; until then, and for good on a platform without audio
// synthesis, everything but the settings is silent and does nothing.
//
// A running context costs processor time even in silence, so once nothing
// has sounded for a few seconds and no tune plays the context is suspended;
// the next sound or unlock resumes it first.
class SoundEngine {
public:
    // random gives unseeded numbers in [0, 1).
    SoundEngine(platform::Audio& audio, platform::Clock& clock, std::function<double()> random);
    ~SoundEngine();
    SoundEngine(const SoundEngine&) = delete;
    SoundEngine& operator=(const SoundEngine&) = delete;

    // On every player input: builds the graph the first time, resumes a
    // suspended context, and asks once for the music. The context then stays
    // awake at least for the quiet time.
    void unlock();
    void setSound(bool on);
    // Switching the music off stops the tune; switching it on does not start it.
    void setMusic(bool on);

    // True, noting the time, unless the effect passed less than ms ago.
    bool throttle(Effect effect, double ms);
    void tone(const Tone& note, Bus bus = Bus::Effects);
    void noise(const Noise& burst);
    // Plays an effect when sound is on.
    void play(Effect effect);

    // Starts the tune from its first chord, unless it runs already or the
    // music is off.
    void startMusic();
    // Notes already placed still sound.
    void stopMusic();
    // Places the tune's notes that fall within the look-ahead.
    void schedule();

private:
    bool buildGraph();
    std::unique_ptr<platform::GainNode> gainInto(double gain, platform::AudioNode& destination);
    std::vector<float> fadingNoise(std::size_t length);
    void perform(const Recipe& recipe);
    void playShuffle();
    std::function<void()> whileAlive(std::function<void()> action) const;
    void wake();
    void keepAwakeFor(double seconds);
    void armQuietTimer();
    void sleepIfQuiet();
    void cancel(std::optional<platform::TimerId>& timer);

    platform::Audio& audio_;
    platform::Clock& clock_;
    std::function<double()> random_;

    std::unique_ptr<platform::AudioContext> ctx_;
    std::unique_ptr<platform::GainNode> master_;
    std::unique_ptr<platform::GainNode> sfx_;
    std::unique_ptr<platform::GainNode> mus_;
    bool sound_ = true;
    bool music_ = true;
    std::map<Effect, double> last_;
    std::optional<platform::TimerId> musicTimer_;
    double nextNote_ = 0;
    long long step_ = 0;
    bool started_ = false;
    std::optional<platform::TimerId> quietTimer_;
    // When the last sound placed falls silent, on the clock's milliseconds.
    double busyUntilMs_ = 0;
    // A suspend on its way may still report the context running.
    bool asleep_ = false;

    // Timers may outlive the engine; they check this first.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace tessmoor::app
