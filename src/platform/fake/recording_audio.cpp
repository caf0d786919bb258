/*
 * Turns audio calls into lines of text in a shared RecordingAudio, so that a test can compare what
 * was played. A context makes nodes and buffers through created, which numbers them by kind, and
 * their later calls are logged under those names. No sound is computed, and time and sample rate
 * are read from the recorder. Contexts and handles refer back to the recorder, which must outlive
 * them because their destructors still update its count.
 */
#include "fake/recording_audio.hpp"

#include <cmath>

#include "shortest_decimal.hpp"

namespace tessmoor::platform::fake {

namespace {

std::string number(double value) { return shortestDecimal(std::round(value * 1e4) / 1e4); }

std::string at(double time) { return " at " + number(time); }

// What every recorded node and buffer shares: its name, and its count among
// the live handles.
class Recorded {
public:
    Recorded(RecordingAudio& audio, std::string name) : audio(audio), name(std::move(name)) { ++audio.liveHandles; }
    // A copy would lower liveHandles on destruction without having raised it.
    Recorded(const Recorded&) = delete;
    Recorded& operator=(const Recorded&) = delete;
    virtual ~Recorded() { --audio.liveHandles; }

    RecordingAudio& audio;
    const std::string name;
};

// Casts across from the port to the Recorded side of the same object. A node made elsewhere has no
// such side, and the reference cast throws std::bad_cast.
const std::string& nameOf(const AudioNode& node) { return dynamic_cast<const Recorded&>(node).name; }

// Joins an audio interface with the recorded name, so that connect is written once for all node
// kinds.
template <class Port>
class RecordedNode : public Port, public Recorded {
public:
    using Recorded::Recorded;
    void connect(AudioNode& destination) override { audio.record("connect " + name + " " + nameOf(destination)); }
};

class RecordedGain : public RecordedNode<GainNode> {
public:
    using RecordedNode::RecordedNode;
    void setGainAt(double gain, double time) override {
        audio.record("set gain " + name + " " + number(gain) + at(time));
    }
    void rampGainTo(double gain, double time) override {
        audio.record("ramp gain " + name + " " + number(gain) + at(time));
    }
};

class RecordedOscillator : public RecordedNode<Oscillator> {
public:
    using RecordedNode::RecordedNode;
    void setFrequencyAt(double frequency, double time) override {
        audio.record("set frequency " + name + " " + number(frequency) + at(time));
    }
    void rampFrequencyTo(double frequency, double time) override {
        audio.record("ramp frequency " + name + " " + number(frequency) + at(time));
    }
    void start(double time) override { audio.record("start " + name + at(time)); }
    void stop(double time) override { audio.record("stop " + name + at(time)); }
};

class RecordedBuffer : public SampleBuffer, public Recorded {
public:
    using Recorded::Recorded;
};

class RecordedSource : public RecordedNode<BufferSource> {
public:
    using RecordedNode::RecordedNode;
    void startNow() override { audio.record("start " + name); }
};

class RecordingContext : public AudioContext {
public:
    // The output is a recorded node too, so a live context itself adds one to liveHandles. It is
    // built directly, so it has no number and no create line.
    explicit RecordingContext(RecordingAudio& audio) : audio_(audio), output_(audio, "output") {}

    double currentTime() override { return audio_.time; }
    double sampleRate() override { return audio_.sampleRate; }
    bool suspended() override { return audio_.suspended; }

    void resume() override {
        audio_.suspended = false;
        audio_.record("resume");
    }

    void suspend() override {
        audio_.suspended = true;
        audio_.record("suspend");
    }

    AudioNode& output() override { return output_; }

    std::unique_ptr<GainNode> createGain(double gain) override { return created<RecordedGain>("gain", number(gain)); }

    std::unique_ptr<Oscillator> createOscillator(Wave wave) override {
        return created<RecordedOscillator>("osc", wave == Wave::Sine ? "sine" : "triangle");
    }

    std::unique_ptr<SampleBuffer> createBuffer(std::span<const float> samples) override {
        // The samples are copied because a span only borrows them; the copy stays readable after
        // the buffer handle is gone.
        audio_.buffers.emplace_back(samples.begin(), samples.end());
        return created<RecordedBuffer>("buffer", std::to_string(samples.size()));
    }

    std::unique_ptr<BufferSource> createBufferSource(const SampleBuffer& buffer) override {
        // The line carries the buffer's name, which ties the source to its samples, as in create
        // source1 buffer1.
        return created<RecordedSource>("source", dynamic_cast<const Recorded&>(buffer).name);
    }

    std::unique_ptr<AudioNode> createBandPass(double frequency, double q) override {
        return created<RecordedNode<AudioNode>>("bandpass", number(frequency) + " q " + number(q));
    }

private:
    template <class Handle>
    std::unique_ptr<Handle> created(const std::string& kind, const std::string& detail) {
        // The name is taken before the line is written, so the first gain made with 0.5 logs
        // create gain1 0.5.
        auto handle = std::make_unique<Handle>(audio_, audio_.nextName(kind));
        audio_.record("create " + handle->name + " " + detail);
        return handle;
    }

    RecordingAudio& audio_;
    RecordedNode<AudioNode> output_;
};

}  // namespace

std::unique_ptr<AudioContext> RecordingAudio::createContext() {
    // An unavailable device gives a null context and leaves no line.
    if (!available) return nullptr;
    record("create context");
    return std::make_unique<RecordingContext>(*this);
}

std::vector<std::string> RecordingAudio::named(std::string_view prefix) const {
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (line.starts_with(prefix)) out.push_back(line);
    return out;
}

// A new kind starts at 0 and is raised before use, so numbering begins at 1 and runs separately
// for each kind.
std::string RecordingAudio::nextName(const std::string& kind) { return kind + std::to_string(++counts_[kind]); }

void RecordingAudio::record(std::string line) { lines.push_back(std::move(line)); }

}  // namespace tessmoor::platform::fake
