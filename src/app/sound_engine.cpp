/*
 * Plays effects and music through one audio context, which is first created by unlock; until then
 * requests for sound do nothing. Each sound builds its own short chain of nodes into the effects
 * or music gain, and both of these feed the master gain. A repeating timer places the tune's notes
 * ahead of time. Every sound also extends a shared busy time, and a second timer suspends the
 * context once that is well past; the next sound resumes it.
 */
#include "sound_engine.hpp"

#include <algorithm>

#include "music_score.hpp"

namespace tessmoor::app {

namespace {

constexpr double MASTER_GAIN = 0.8;
constexpr double EFFECTS_GAIN = 1;
constexpr double MUSIC_GAIN = 0.22;

// Envelopes swell from near silence (an exponential ramp cannot start at
// zero) to their peak in ATTACK_SECONDS; oscillators run a little past the
// envelope's end.
constexpr double SILENCE = 0.0001;
constexpr double ATTACK_SECONDS = 0.01;
constexpr double RELEASE_SECONDS = 0.02;
constexpr double NOISE_Q = 0.8;

// The scheduler wakes every SCHEDULER_MS and places the notes due within
// LOOK_AHEAD_SECONDS on the audio clock; a started tune begins after
// LEAD_IN_SECONDS.
constexpr double SCHEDULER_MS = 60;
// This must stay longer than the scheduler's interval: with 250 ms against 60 ms, a wake can come
// about 190 ms late before a note misses its time.
constexpr double LOOK_AHEAD_SECONDS = 0.25;
constexpr double LEAD_IN_SECONDS = 0.1;

// The context is suspended once nothing has sounded for QUIET_MS: long enough
// that a player's pause between taps does not pay for a resume.
constexpr double QUIET_MS = 5000;

}  // namespace

SoundEngine::SoundEngine(platform::Audio& audio, platform::Clock& clock, std::function<double()> random)
    : audio_(audio), clock_(clock), random_(std::move(random)) {}

// The shuffle's timeouts are not kept and so cannot be cancelled here; whileAlive turns them into
// no-ops instead.
SoundEngine::~SoundEngine() {
    cancel(musicTimer_);
    cancel(quietTimer_);
}

// If no context can be made, nothing is marked as started and the next call tries again. The music
// starts before keepAwakeFor, which arms the quiet timer only when no tune is running.
void SoundEngine::unlock() {
    if (!ctx_ && !buildGraph()) return;
    wake();
    if (!started_) {
        started_ = true;
        startMusic();
    }
    keepAwakeFor(0);
}

bool SoundEngine::buildGraph() {
    ctx_ = audio_.createContext();
    if (!ctx_) return false;
    // The master gain comes first because the other two connect to it.
    master_ = gainInto(MASTER_GAIN, ctx_->output());
    sfx_ = gainInto(EFFECTS_GAIN, *master_);
    mus_ = gainInto(MUSIC_GAIN, *master_);
    return true;
}

std::unique_ptr<platform::GainNode> SoundEngine::gainInto(double gain, platform::AudioNode& destination) {
    auto node = ctx_->createGain(gain);
    node->connect(destination);
    return node;
}

void SoundEngine::setSound(bool on) { sound_ = on; }

void SoundEngine::setMusic(bool on) {
    music_ = on;
    if (!on) stopMusic();
}

bool SoundEngine::throttle(Effect effect, double ms) {
    if (!ctx_) return false;
    const double now = clock_.nowMs();
    const auto found = last_.find(effect);
    if (found != last_.end() && now - found->second < ms) return false;
    // Only a call that passes moves the time. With a 40 ms limit, calls at 0, 30 and 50 ms give
    // yes, no, yes, as the third is measured from the first.
    last_[effect] = now;
    return true;
}

void SoundEngine::tone(const Tone& note, Bus bus) {
    if (!ctx_) return;
    wake();
    const double start = ctx_->currentTime() + note.delay;
    const double end = start + note.duration;
    const auto oscillator = ctx_->createOscillator(note.wave);
    oscillator->setFrequencyAt(note.frequency, start);
    if (note.glide) oscillator->rampFrequencyTo(*note.glide, end);
    const auto envelope = ctx_->createGain(SILENCE);
    // The ramp runs from the previous set point, so the start needs one of its own; for a 0.05 s
    // note the peak comes at 0.01 s, silence at 0.05 s and the stop at 0.07 s.
    envelope->setGainAt(SILENCE, start);
    envelope->rampGainTo(note.peak, start + ATTACK_SECONDS);
    envelope->rampGainTo(SILENCE, end);
    oscillator->connect(*envelope);
    envelope->connect(bus == Bus::Music ? *mus_ : *sfx_);
    oscillator->start(start);
    oscillator->stop(end + RELEASE_SECONDS);
    keepAwakeFor(note.delay + note.duration + RELEASE_SECONDS);
}

void SoundEngine::noise(const Noise& burst) {
    if (!ctx_) return;
    wake();
    // The floor at zero matters because casting a negative double to an unsigned size is
    // undefined. At 48000 samples a second, 0.04 s gives 1920 samples.
    const double length = std::max(0.0, ctx_->sampleRate() * burst.duration);
    const auto buffer = ctx_->createBuffer(fadingNoise(static_cast<std::size_t>(length)));
    const auto source = ctx_->createBufferSource(*buffer);
    const auto filter = ctx_->createBandPass(burst.centre, NOISE_Q);
    const auto gain = ctx_->createGain(burst.gain);
    source->connect(*filter);
    filter->connect(*gain);
    gain->connect(*sfx_);
    source->startNow();
    keepAwakeFor(burst.duration);
}

std::vector<float> SoundEngine::fadingNoise(std::size_t length) {
    std::vector<float> samples(length);
    for (std::size_t i = 0; i < length; ++i) {
        const double fade = 1 - static_cast<double>(i) / static_cast<double>(length);
        samples[i] = static_cast<float>((random_() * 2 - 1) * fade);
    }
    return samples;
}

void SoundEngine::play(Effect effect) {
    if (!sound_ || !ctx_) return;
    switch (effect) {
        case Effect::Match:
            if (throttle(Effect::Match, MATCH_THROTTLE_MS)) perform(matchRecipe(random_()));
            return;
        case Effect::Shuffle: playShuffle(); return;
        // fixedRecipe has no row for match and shuffle, which are handled above. A new effect
        // needs a row or a case of its own, or this would dereference null.
        default: perform(*fixedRecipe(effect));
    }
}

void SoundEngine::perform(const Recipe& recipe) {
    for (const Noise& burst : recipe.noises) noise(burst);
    for (const Tone& note : recipe.tones) tone(note);
}

// A noise has no delay and starts at once, so the spacing comes from timers, at 0, 40 and so on up
// to 280 ms.
void SoundEngine::playShuffle() {
    for (int k = 0; k < SHUFFLE_BURSTS; ++k)
        clock_.setTimeout(k * SHUFFLE_SPACING_MS, whileAlive([this, k] { noise(shuffleBurst(k)); }));
}

void SoundEngine::startMusic() {
    if (!ctx_ || !music_ || musicTimer_) return;
    nextNote_ = ctx_->currentTime() + LEAD_IN_SECONDS;
    step_ = 0;
    musicTimer_ = clock_.setInterval(SCHEDULER_MS, whileAlive([this] { schedule(); }));
}

// Notes already placed on the audio clock still sound. The timer must be cleared first, or
// keepAwakeFor would not arm the quiet timer.
void SoundEngine::stopMusic() {
    if (!musicTimer_) return;
    cancel(musicTimer_);
    keepAwakeFor(0);
}

void SoundEngine::schedule() {
    if (!ctx_) return;
    while (nextNote_ < ctx_->currentTime() + LOOK_AHEAD_SECONDS) {
        // tone adds the current time to a delay, so the note's absolute time is turned into a
        // distance from now.
        for (const Tone& note : stepTones(step_, nextNote_ - ctx_->currentTime())) tone(note, Bus::Music);
        nextNote_ += STEP_SECONDS;
        ++step_;
    }
}

void SoundEngine::wake() {
    if (asleep_ || ctx_->suspended()) ctx_->resume();
    asleep_ = false;
}

// The quiet timer runs only while no tune does: the tune's end arms it again.
void SoundEngine::keepAwakeFor(double seconds) {
    // The maximum keeps a short sound from cutting the wait for a longer one still playing.
    busyUntilMs_ = std::max(busyUntilMs_, clock_.nowMs() + seconds * 1000);
    if (!quietTimer_ && !musicTimer_) armQuietTimer();
}

void SoundEngine::armQuietTimer() {
    quietTimer_ = clock_.setTimeout(busyUntilMs_ + QUIET_MS - clock_.nowMs(), whileAlive([this] {
                                        // The fired timer is forgotten first, so that a later
                                        // keepAwakeFor can arm a new one.
                                        quietTimer_.reset();
                                        sleepIfQuiet();
                                    }));
}

void SoundEngine::sleepIfQuiet() {
    if (musicTimer_) return;
    // Sounds do not move a running timer; it waits again for what is left. Armed at 0 and firing
    // at 5000 ms with sound until 3000 ms, it waits 3000 ms more.
    if (clock_.nowMs() < busyUntilMs_ + QUIET_MS) return armQuietTimer();
    ctx_->suspend();
    asleep_ = true;
}

// Emptying the caller's own variable matters, as musicTimer_ and quietTimer_ also tell whether a
// timer is running.
void SoundEngine::cancel(std::optional<platform::TimerId>& timer) {
    if (timer) clock_.clearTimer(*timer);
    timer.reset();
}

std::function<void()> SoundEngine::whileAlive(std::function<void()> action) const {
    return [alive = std::weak_ptr<const bool>(alive_), action = std::move(action)] {
        if (!alive.expired()) action();
    };
}

}  // namespace tessmoor::app
