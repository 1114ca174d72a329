#pragma once
// One voice of the mixer: a queue of decoded packets played at its
// frequency (4-point cubic interpolation), an 8 x 8 gain matrix, sends to
// the first eight buses of its rack and the voice effects 1 (biquad),
// 2 (band-pass), 14 (envelope); 15 and 18 keep their parameters only.
// Setters change the edited state; PreStep makes it the played one, so a
// pass never mixes half a change. Used under the caller's lock, on the
// thread that renders.

#include "platform/audio/Biquad.h"
#include "platform/audio/MixerTypes.h"

#include <cstdint>

namespace Platform {

enum eMixerVoiceStatus : int { kVoiceIdle = 0, kVoicePlaying = 1, kVoiceFinished = 2 };

// Voice effect numbers.
enum eVoiceEffect : int {
    kVoiceBiquad = 1, kVoiceBandPass = 2, kVoiceEnvelope = 14, kVoiceEffect15 = 15, kVoiceEffect18 = 18,
};

class cMixer;

class cMixerVoice {
public:
    static constexpr int kQueue = 4;
    static constexpr int kEffectParameters = 17;

    int Channels() const { return channels_; }
    int Rack() const { return rack_; }

    // Starts playing what is queued and what comes. False for a voice
    // already started.
    bool Start();
    // Queues a packet; false (refused) when the queue is full, the voice
    // has stopped, or the packet's buffer count is not the voice's (1 for
    // one channel, 2 for two, 8 for more) or it has no samples buffer.
    bool Submit(MixerPacket* packet);
    // Drops every queued packet (they are marked consumed). A packet read
    // to its end is marked consumed too: its owner may then reuse it.
    void Flush();
    // Ends the voice (through the envelope's release when it is on).
    void Stop();
    eMixerVoiceStatus Status() const { return status_; }
    // Source samples played, counted on through loops.
    std::uint64_t PlayedSamples() const { return played_; }

    // gain[c][s] = dataLevel x volume x rowLevel[c] x gains[c][s].
    void SetLevels(float dataLevel, float volume, const float rowLevels[kMixerChannels],
                   const float gains[kMixerChannels][kMixerChannels]);
    // Samples per second the data plays at (output rate x frequency ratio).
    void SetFrequency(float hz);
    void SetSendLevel(int bus, float level);
    void EnableEffect(int effect, bool on);
    void SetEffectParameter(int effect, int index, float value);
    float EffectParameter(int effect, int index) const;

    void PreStep();
    // Settles the status after the last mix.
    void PostStep();

private:
    friend class cMixer;
    struct cState {
        float gains[kMixerChannels][kMixerChannels] = {};
        float frequency = 48000.0f;
        float sends[kMixerVoiceSends] = {1.0f};
        bool effectOn[3] = {};
        float biquad[4] = {1.0f, 1000.0f, 0.7071f, 1.0f};
        float bandPass[3] = {0.0f, 24.0f, 24000.0f};
        float envelope[5] = {0.0f, 0.0f, 0.0f, 0.0f, 1.0f};
    };
    enum eEnvelopeStage : int { kAttack, kHold, kDecay, kSustain, kRelease, kDone };

    void Reset(int channels, int rack, float rate);
    // Renders frames of the voice into out (planar, frames each), from the
    // mixer's staging buffers. Answers the frames written (0 when silent).
    int Render(float* const* out, int frames, float* const* stage, int stageSize);
    std::uint64_t Available() const;
    // Reads count samples of every channel into stage[c][at...], zeros
    // past the data.
    void Read(float* const* stage, int at, int count);
    void ApplyEffects(float* const* out, int frames);
    void ApplyFilters();
    float EnvelopeGain();

    bool used_ = false;
    int channels_ = 0, rack_ = 0;
    float rate_ = 48000.0f;
    eMixerVoiceStatus status_ = kVoiceIdle;
    bool started_ = false, stopping_ = false;
    cState edited_, played_state_;
    float extra15_[kEffectParameters] = {}, extra18_[kEffectParameters] = {};
    bool on15_ = false, on18_ = false;
    MixerPacket* queue_[kQueue] = {};
    int queued_ = 0;
    std::uint32_t headRead_ = 0;
    bool endKnown_ = false;
    // Samples read from the packets so far and the data's total once known.
    std::uint64_t read_ = 0, total_ = 0;
    float tail_[kMixerChannels][3] = {};
    // Position of the next frame relative to tail_[.][1]'s sample.
    double pos_ = 2.0;
    std::int64_t base_ = -2;
    std::uint64_t played_ = 0;
    cBiquad biquad_, bandLow_, bandHigh_;
    float biquadKey_[4] = {}, bandKey_[2] = {};
    eEnvelopeStage envStage_ = kAttack;
    double envTime_ = 0.0;
    float envLevel_ = 0.0f, releaseFrom_ = 0.0f;
};

} // namespace Platform
