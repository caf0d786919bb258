#pragma once

#include <memory>
#include <span>

namespace tessmoor::platform {

// Times are seconds on the context's own clock, frequencies are in hertz.
//
// Every node is owned by whoever created it. Dropping a node gives up only
// that handle: a node that is connected and scheduled still sounds to its
// end, and the platform frees it afterwards. Short-lived nodes are therefore
// dropped as soon as their sound is scheduled.

class AudioNode {
public:
    virtual ~AudioNode() = default;
    // Feeds this node's output into the destination.
    virtual void connect(AudioNode& destination) = 0;
};

// A gain node; its gain can follow an envelope.
class GainNode : public AudioNode {
public:
    virtual void setGainAt(double gain, double time) = 0;
    // Exponential ramp from the previous event, arriving at time; the gain
    // must be above zero.
    virtual void rampGainTo(double gain, double time) = 0;
};

enum class Wave { Sine, Triangle };

class Oscillator : public AudioNode {
public:
    virtual void setFrequencyAt(double frequency, double time) = 0;
    // Exponential ramp from the previous event, arriving at time.
    virtual void rampFrequencyTo(double frequency, double time) = 0;
    virtual void start(double time) = 0;
    virtual void stop(double time) = 0;
};

// One channel of samples at the context's sample rate.
class SampleBuffer {
public:
    virtual ~SampleBuffer() = default;
};

// Plays a sample buffer once.
class BufferSource : public AudioNode {
public:
    virtual void startNow() = 0;
};

// An audio synthesis context: its clock, its output and its node factories.
class AudioContext {
public:
    virtual ~AudioContext() = default;

    virtual double currentTime() = 0;
    virtual double sampleRate() = 0;
    // Browsers keep a context suspended until the player interacts.
    virtual bool suspended() = 0;
    virtual void resume() = 0;
    // Stops the clock and frees the output until the next resume; whatever
    // is scheduled waits for it. A running context costs processor time
    // even in silence.
    virtual void suspend() = 0;

    // The speakers; owned by the context.
    virtual AudioNode& output() = 0;

    virtual std::unique_ptr<GainNode> createGain(double gain) = 0;
    virtual std::unique_ptr<Oscillator> createOscillator(Wave wave) = 0;
    virtual std::unique_ptr<SampleBuffer> createBuffer(std::span<const float> samples) = 0;
    virtual std::unique_ptr<BufferSource> createBufferSource(const SampleBuffer& buffer) = 0;
    virtual std::unique_ptr<AudioNode> createBandPass(double frequency, double q) = 0;
};

// The platform's sound.
class Audio {
public:
    virtual ~Audio() = default;
    // A new synthesis context, or none when the platform cannot make one.
    virtual std::unique_ptr<AudioContext> createContext() = 0;
};

}  // namespace tessmoor::platform
