#pragma once
// The software mixer: voices into 8 racks of 16 buses. Each bus has a
// volume, an 8 x 8 matrix, sends, a chain of up to 8 effects and an
// optional level analyzer. Buses of a rack are mixed from 15 down to 0;
// a send to a lower bus arrives in the same block, one to the same or a
// higher bus in the next block. Bus 0 is a rack's master; the masters of
// racks 0-6 go into bus 0 of rack 7, whose master (after its output mode)
// is the output. Controls and rendering take the rack's lock; voices are
// created, changed and mixed under the caller's lock on one thread.

#include "platform/audio/LevelAnalyzer.h"
#include "platform/audio/MixerEffect.h"
#include "platform/audio/MixerTypes.h"
#include "platform/audio/MixerVoice.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace Platform {

class cMixer {
public:
    // channels 1-8, rate 8000-192000; false otherwise.
    bool Initialize(int rate, int channels, int maxVoices);
    void Finalize();
    bool Initialized() const { return rate_ > 0; }
    int Rate() const { return rate_; }
    int Channels() const { return channels_; }

    // Null when every voice is taken or the channels or rack are out of range.
    cMixerVoice* CreateVoice(int channels, int rack);
    void DestroyVoice(cMixerVoice* voice);
    // Every voice's pre- and post-step.
    void PreStep();
    void PostStep();

    // Rack and bus controls: false (and a message for a bus of 16 or
    // above) for a rack or bus out of range.
    bool SetOutputMode(int rack, int mode);
    int OutputMode(int rack) const;
    bool SetBusVolume(int rack, int bus, float volume);
    bool SetBusMatrix(int rack, int bus, const float matrix[kMixerChannels][kMixerChannels]);
    // Replaces every send of the bus (at most 16); a send to a bus out of
    // range refuses the whole set.
    bool SetBusSends(int rack, int bus, const MixerSend* sends, int count);
    // The level of the bus's send to destination (a post-matrix send when
    // it has none).
    bool SetBusSendLevel(int rack, int bus, int destination, float level);
    // Bytes the chain needs, or -1 when an id, channel count or rate of
    // the list is not one the mixer knows.
    static std::int64_t EffectChainWorkSize(const MixerEffectList& list);
    // Builds the chain in work (EffectChainWorkSize bytes; an empty list
    // needs none) in place of the bus's chain.
    bool CreateEffectChain(int rack, int bus, const MixerEffectList& list, void* work, std::size_t size);
    void ClearEffectChain(int rack, int bus);
    // False when no effect of that id is on the bus.
    bool SetEffectParameters(int rack, int bus, std::uint32_t id, const float* values, int count);
    bool EffectParameters(int rack, int bus, std::uint32_t id, float out[kMixerEffectMaxParameters]) const;
    int EffectCount(int rack, int bus) const;
    // The bus's volume, matrix and sends (count at most kMixerBuses).
    bool BusSettings(int rack, int bus, float* volume, float matrix[kMixerChannels][kMixerChannels],
                     MixerSend sends[kMixerBuses], int* sendCount) const;
    bool AttachAnalyzer(int rack, int bus, int intervalMs, int holdMs);
    bool AnalyzerInfo(int rack, int bus, MixerAnalyzerInfo* out) const;
    // Back to volume 1, identity matrix, no sends or effects (analyzers stay).
    void ResetRack(int rack);

    // Mixes frames into out, interleaved with outChannels channels (the
    // mixer's first channels; any beyond them are silent).
    void Render(float* out, int frames, int outChannels);

private:
    struct cBus {
        float volume = 1.0f;
        float matrix[kMixerChannels][kMixerChannels] = {};
        MixerSend sends[kMixerBuses] = {};
        int sendCount = 0;
        cMixerEffect* effects[kMixerEffectSlots] = {};
        int effectCount = 0;
        cLevelAnalyzer analyzer;
        // Input of this block and of the next (sends to the same or a
        // higher bus), and whether each holds anything.
        float* in[kMixerChannels] = {};
        float* next[kMixerChannels] = {};
        bool inUsed = false, nextUsed = false;
    };
    struct cRack {
        mutable std::mutex lock;
        int mode = kOutputAsIs;
        cBus buses[kMixerBuses];
    };

    cBus* BusOf(int rack, int bus);
    const cBus* BusOf(int rack, int bus) const;
    void ResetBus(cBus& b);
    void RenderBlock(float* out, int frames, int outChannels);
    // Every effect of the bus at rest (none counts).
    static bool EffectsAtRest(const cBus& b);
    void RenderRack(int rack, int frames);
    void AddTo(cBus& dest, bool sameBlock, const float* const* source, float level, int frames);
    void ApplyMode(int mode, float* const* master, int frames);

    int rate_ = 0, channels_ = 0;
    std::vector<cMixerVoice> voices_;
    std::vector<float> busMemory_, scratch_;
    float* stage_[kMixerChannels] = {};
    int stageSize_ = 0;
    float* voiceOut_[kMixerChannels] = {};
    float* work_[3][kMixerChannels] = {};
    cRack racks_[kMixerRacks];
    // Output mode 3 is reported once a mixer.
    std::atomic<bool> mode3Reported_{false};
};

} // namespace Platform
