#pragma once
// Bus level meter: RMS and peak per channel over an interval, and a peak
// hold that keeps the highest peak for the hold time.

#include "platform/audio/MixerTypes.h"

namespace Platform {

constexpr int kAnalyzerIntervalMs = 50, kAnalyzerHoldMs = 1000;

class cLevelAnalyzer {
public:
    void Configure(int channels, float rate, int intervalMs, int holdMs);
    bool Attached() const { return attached_; }
    void Detach() { attached_ = false; }
    void Process(const float* const* channels, int frames);
    MixerAnalyzerInfo Info() const;

private:
    void Publish();

    bool attached_ = false;
    int channels_ = 0;
    int interval_ = 0, counted_ = 0;
    double holdMs_ = 0.0, intervalMs_ = 0.0;
    double squares_[kMixerChannels] = {};
    float peakNow_[kMixerChannels] = {};
    MixerAnalyzerInfo info_;
    double holdAge_[kMixerChannels] = {};
};

} // namespace Platform
