/*
 * Measures bus levels over fixed intervals. Configure starts afresh, Process gathers squares and
 * peaks, and Publish turns a full interval into the figures Info returns, so these stay zero until
 * the first interval ends.
 */
#include "platform/audio/LevelAnalyzer.h"

#include "platform/audio/SampleLoops.h"

#include <algorithm>
#include <cmath>

namespace Platform {

void cLevelAnalyzer::Configure(int channels, float rate, int intervalMs, int holdMs)
{
    *this = cLevelAnalyzer{};
    attached_ = true;
    channels_ = std::clamp(channels, 1, kMixerChannels);
    intervalMs_ = intervalMs > 0 ? intervalMs : kAnalyzerIntervalMs;
    holdMs_ = holdMs >= 0 ? holdMs : kAnalyzerHoldMs;
    // 48000 Hz and 50 ms give 2400 frames. At 0 the loop in Process would never advance, hence the
    // minimum of 1.
    interval_ = std::max(1, static_cast<int>(double(rate) * intervalMs_ / 1000.0));
    info_.channels = channels_;
}

void cLevelAnalyzer::Process(const float* const* channels, int frames)
{
    if (!attached_)
        return;
    int k = 0;
    while (k < frames) {
        // Stops at the interval's end, so one call may publish several times or not at all.
        const int n = std::min(frames - k, interval_ - counted_);
        for (int c = 0; c < channels_; ++c) {
            float peak = peakNow_[c];
            squares_[c] += SampleLoop::SquaresAndPeak(channels[c] + k, n, &peak);
            peakNow_[c] = peak;
        }
        k += n;
        counted_ += n;
        if (counted_ == interval_)
            Publish();
    }
}

void cLevelAnalyzer::Publish()
{
    for (int c = 0; c < channels_; ++c) {
        info_.rms[c] = static_cast<float>(std::sqrt(squares_[c] / counted_));
        info_.peak[c] = peakNow_[c];
        holdAge_[c] += intervalMs_;
        // An equal peak also restarts the hold time.
        if (peakNow_[c] >= info_.peakHold[c] || holdAge_[c] > holdMs_) {
            info_.peakHold[c] = peakNow_[c];
            holdAge_[c] = 0.0;
        }
        squares_[c] = 0.0;
        peakNow_[c] = 0.0f;
    }
    counted_ = 0;
}

MixerAnalyzerInfo cLevelAnalyzer::Info() const { return info_; }

} // namespace Platform
