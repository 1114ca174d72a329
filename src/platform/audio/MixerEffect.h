#pragma once
// The effects of a bus chain, by mixer effect id. Two have a sound of
// their own: id 9, a reverb (a comb and all-pass network), and id 6, a
// two-band shelving equaliser. The other known ids keep the parameters
// they declare and pass the sound through (one warning per id). The state
// of an effect lives in the work slice the chain was created in.

#include "platform/audio/Biquad.h"
#include "platform/audio/MixerTypes.h"

#include <cstddef>
#include <cstdint>

namespace Platform {

constexpr int kMixerEffectReverb = 9;
constexpr int kMixerEffectEqualizer = 6;
constexpr int kMixerEffectMaxParameters = 17;

// Parameters the effect declares; -1 for an id the mixer does not know.
int MixerEffectParameterCount(std::uint32_t id);
// Work bytes of one effect created with rate and channels; 0 when the id
// is unknown or the rate or channels are out of range.
std::size_t MixerEffectWorkSize(std::uint32_t id, std::uint32_t rate, std::uint32_t channels);

class cMixerEffect {
public:
    // Lays the effect out in work (MixerEffectWorkSize bytes, 16-aligned).
    static cMixerEffect* Create(std::uint32_t id, std::uint32_t rate, std::uint32_t channels, bool bypass, void* work);

    std::uint32_t Id() const { return id_; }
    bool Bypassed() const { return bypass_; }
    // Writes up to the declared count, then recomputes what they drive.
    void SetParameters(const float* values, int count);
    const float* Parameters() const { return params_; }
    // Processes planar channels in place.
    void Process(float* const* channels, int frames);
    // True while the effect holds no sound: zero samples in give zero
    // samples out and leave it so. A reverb or an equaliser is at rest until
    // it first takes a sample other than zero (its lines and filters are
    // zero from creation); the others and a bypassed one always are.
    bool AtRest() const
    {
        return quiet_ || bypass_ || (id_ != kMixerEffectReverb && id_ != kMixerEffectEqualizer);
    }

private:
    struct cComb {
        std::uint32_t offset, length, at;
        float feedback, store;
    };
    struct cAllPass {
        std::uint32_t offset, length, at;
    };
    static constexpr int kCombs = 4, kAllPasses = 2, kSides = 2;
    // The reverb's lines and settings as one block's samples run them.
    struct cReverbRun {
        float* channels[kMixerChannels];
        std::uint32_t count, preLength, preAt, preDelay;
        cComb combs[kSides][kCombs];
        cAllPass passes[kSides][kAllPasses];
        float damping, level;
    };

    void Apply();
    void Reverb(float* const* channels, int frames);
    static void ReverbSamples(float* f, cReverbRun& run, int frames);
    float* Floats() { return reinterpret_cast<float*>(this + 1); }

    std::uint32_t id_ = 0, rate_ = 0, channels_ = 0;
    bool bypass_ = false;
    bool quiet_ = true;
    float params_[kMixerEffectMaxParameters] = {};
    // Equaliser.
    cBiquad low_, high_;
    // Reverb: the pre-delay line and per side its combs and all-passes, in
    // the floats after the record.
    std::uint32_t preLength_ = 0, preAt_ = 0, preDelay_ = 0;
    cComb combs_[kSides][kCombs] = {};
    cAllPass passes_[kSides][kAllPasses] = {};
    float damping_ = 0.0f, level_ = 0.0f;
};

} // namespace Platform
