/*
 * Plays sound through the browser's Web Audio graph. createContext opens a script-side context and
 * wraps it in a WebContext, whose create calls wrap each new script node in a class that fits the
 * audio interface. The caller connects the nodes, ending at output(), and then schedules changes,
 * starts and stops on the context's clock. Those timed calls go through small script functions
 * that swallow an exception, while creating and connecting nodes goes through `val` directly.
 */
#include "web/web_audio.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <string>

// Whatever the browser refuses is caught here, on the script side, before it
// could reach compiled code.
// clang-format off
EM_JS(emscripten::EM_VAL, tessmoor_audio_open, (), {
    try {
        const Context = window.AudioContext || window.webkitAudioContext;
        // Handle 0 stands for no context, and createContext turns it into a null pointer.
        return Context ? Emval.toHandle(new Context()) : 0;
    } catch (e) {
        return 0;
    }
});

// Resumes or suspends. A refused resume is left alone: the next sound or
// unlock asks again. The oldest prefixed contexts can do neither.
EM_JS(void, tessmoor_audio_switch, (emscripten::EM_VAL context, const char* method), {
    try {
        const switched = Emval.toValue(context)[UTF8ToString(method)]();
        // A refusal may come later through the promise, which the surrounding try does not see, so
        // it needs a catch of its own. Older contexts may return no promise at all.
        if (switched && switched.catch) switched.catch(() => {});
    } catch (e) {
    }
});

// Parameter events and start or stop times the browser refuses (a ramp to
// zero, a time before zero) are dropped.
EM_JS(void, tessmoor_audio_param_event, (emscripten::EM_VAL param, const char* method, double value, double time), {
    try {
        Emval.toValue(param)[UTF8ToString(method)](value, time);
    } catch (e) {
    }
});

EM_JS(void, tessmoor_audio_timed, (emscripten::EM_VAL node, const char* method, double time), {
    try {
        Emval.toValue(node)[UTF8ToString(method)](time);
    } catch (e) {
    }
});

// A buffer the browser refuses (no samples) becomes null: its source plays
// nothing.
EM_JS(emscripten::EM_VAL, tessmoor_audio_buffer, (emscripten::EM_VAL context, const float* samples, int length), {
    try {
        const ctx = Emval.toValue(context);
        const buffer = ctx.createBuffer(1, length, ctx.sampleRate);
        // `samples` is a byte address, and HEAPF32 counts in floats of four bytes, so address 4096
        // becomes index 1024. set copies the samples, and the caller may free its own afterwards.
        buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + length));
        return Emval.toHandle(buffer);
    } catch (e) {
        // This is a real handle to the value null, not handle 0, so the caller can take ownership
        // of it like any other.
        return Emval.toHandle(null);
    }
});
// clang-format on

namespace tessmoor::platform::web {

using emscripten::val;

namespace {

// What every node shares: its script-side object.
class WebNode {
public:
    explicit WebNode(val node) : node(std::move(node)) {}
    virtual ~WebNode() = default;

    const val node;
};

// Casts sideways, from the interface to the WebNode base of the same object. A node from another
// implementation makes the cast fail instead of being misread.
const val& objectOf(AudioNode& node) { return dynamic_cast<WebNode&>(node).node; }

void paramEvent(const val& param, const char* method, double value, double time) {
    tessmoor_audio_param_event(param.as_handle(), method, value, time);
}

// Joins an audio interface to the script object behind it, so that connect is written once. Where
// the interface asks for nothing more, as with the filter and the output, it is used as it stands.
template <class Port>
class WebNodeOf : public Port, public WebNode {
public:
    using WebNode::WebNode;
    void connect(AudioNode& destination) override { node.call<void>("connect", objectOf(destination)); }
};

class WebGain : public WebNodeOf<GainNode> {
public:
    using WebNodeOf::WebNodeOf;
    void setGainAt(double gain, double time) override { paramEvent(node["gain"], "setValueAtTime", gain, time); }
    void rampGainTo(double gain, double time) override {
        // The ramp starts from the event before it on this parameter, so a setGainAt ahead of it
        // fixes where and when it begins.
        paramEvent(node["gain"], "exponentialRampToValueAtTime", gain, time);
    }
};

class WebOscillator : public WebNodeOf<Oscillator> {
public:
    using WebNodeOf::WebNodeOf;
    void setFrequencyAt(double frequency, double time) override {
        paramEvent(node["frequency"], "setValueAtTime", frequency, time);
    }
    void rampFrequencyTo(double frequency, double time) override {
        paramEvent(node["frequency"], "exponentialRampToValueAtTime", frequency, time);
    }
    // Times are in seconds on the context's clock, as given by currentTime. A script oscillator
    // starts once; a second start is refused and dropped, so each note needs a new one.
    void start(double time) override { tessmoor_audio_timed(node.as_handle(), "start", time); }
    void stop(double time) override { tessmoor_audio_timed(node.as_handle(), "stop", time); }
};

// Holds a script AudioBuffer of one channel, or null where the browser refused to make it.
class WebBuffer : public SampleBuffer {
public:
    explicit WebBuffer(val buffer) : buffer(std::move(buffer)) {}
    const val buffer;
};

class WebBufferSource : public WebNodeOf<BufferSource> {
public:
    using WebNodeOf::WebNodeOf;
    // A start time already past means at once.
    void startNow() override { tessmoor_audio_timed(node.as_handle(), "start", 0); }
};

class WebContext : public AudioContext {
public:
    explicit WebContext(val context) : ctx_(std::move(context)), output_(ctx_["destination"]) {}

    double currentTime() override { return ctx_["currentTime"].as<double>(); }
    double sampleRate() override { return ctx_["sampleRate"].as<double>(); }

    // Safari also knows "interrupted"; the oldest prefixed contexts have no
    // state and always run.
    bool suspended() override {
        const val state = ctx_["state"];
        if (!state.isString()) return false;
        const std::string word = state.as<std::string>();
        return word == "suspended" || word == "interrupted";
    }

    void resume() override { tessmoor_audio_switch(ctx_.as_handle(), "resume"); }
    void suspend() override { tessmoor_audio_switch(ctx_.as_handle(), "suspend"); }
    AudioNode& output() override { return output_; }

    std::unique_ptr<GainNode> createGain(double gain) override {
        val node = ctx_.call<val>("createGain");
        node["gain"].set("value", gain);
        return std::make_unique<WebGain>(std::move(node));
    }

    std::unique_ptr<Oscillator> createOscillator(Wave wave) override {
        val node = ctx_.call<val>("createOscillator");
        // Any wave other than Sine becomes a triangle.
        node.set("type", std::string(wave == Wave::Sine ? "sine" : "triangle"));
        return std::make_unique<WebOscillator>(std::move(node));
    }

    std::unique_ptr<SampleBuffer> createBuffer(std::span<const float> samples) override {
        // Takes over the handle made by the script, so that it is released along with the
        // WebBuffer.
        return std::make_unique<WebBuffer>(val::take_ownership(
            tessmoor_audio_buffer(ctx_.as_handle(), samples.data(), static_cast<int>(samples.size()))));
    }

    std::unique_ptr<BufferSource> createBufferSource(const SampleBuffer& buffer) override {
        val node = ctx_.call<val>("createBufferSource");
        // The cast is unchecked: `buffer` must come from createBuffer of this implementation. The
        // source node keeps its own reference to the script buffer, so the SampleBuffer may go
        // before the sound ends.
        node.set("buffer", static_cast<const WebBuffer&>(buffer).buffer);
        return std::make_unique<WebBufferSource>(std::move(node));
    }

    std::unique_ptr<AudioNode> createBandPass(double frequency, double q) override {
        val node = ctx_.call<val>("createBiquadFilter");
        node.set("type", std::string("bandpass"));
        node["frequency"].set("value", frequency);
        node["Q"].set("value", q);
        return std::make_unique<WebNodeOf<AudioNode>>(std::move(node));
    }

private:
    // Must stay declared before output_, whose initializer reads the destination from it.
    val ctx_;
    WebNodeOf<AudioNode> output_;
};

}  // namespace

std::unique_ptr<AudioContext> WebAudio::createContext() {
    const emscripten::EM_VAL context = tessmoor_audio_open();
    if (!context) return nullptr;
    return std::make_unique<WebContext>(val::take_ownership(context));
}

}  // namespace tessmoor::platform::web
