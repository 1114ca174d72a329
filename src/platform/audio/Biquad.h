#pragma once
// Second-order filter sections by the audio-EQ cookbook formulas, with the
// state of up to eight channels.

#include "platform/audio/MixerTypes.h"

namespace Platform {

enum eBiquadType : int { kBiquadLowPass, kBiquadHighPass, kBiquadPeaking, kBiquadLowShelf, kBiquadHighShelf };

struct BiquadCoefficients {
    // Normalised by a0; a pass-through by default.
    float b0 = 1.0f, b1 = 0.0f, b2 = 0.0f, a1 = 0.0f, a2 = 0.0f;
};

// hz is clamped to [10, 0.49 x rate], q to [0.05, 40]; gain is a linear
// amplitude for the peaking and shelf types, clamped to [1/256, 256].
BiquadCoefficients DesignBiquad(eBiquadType type, float hz, float q, float gain, float rate);

class cBiquad {
public:
    void Set(const BiquadCoefficients& c) { c_ = c; }
    void Reset();
    // Filters one channel's samples in place.
    void Process(int channel, float* samples, int frames);
    // Filters channels through first, then second, in place; the sections
    // of two channels run side by side (their recurrences overlap).
    static void Cascade(cBiquad& first, cBiquad& second, float* const* channels, int count, int frames);

private:
    BiquadCoefficients c_;
    float z1_[kMixerChannels] = {}, z2_[kMixerChannels] = {};
};

} // namespace Platform
