// The recorded-output tone measure of the sound run test.
#include "sounddata/SoundData.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Two channels of a sine of `period` frames; every `gapEvery` frames the
// next `gapLength` frames are silent, as an underrun writes them.
std::vector<float> ToneWithGaps(double period, std::size_t frames, std::size_t gapEvery, std::size_t gapLength)
{
    std::vector<float> samples(frames * 2, 0.0f);
    for (std::size_t i = 0; i < frames; ++i) {
        if (gapEvery != 0 && i % gapEvery < gapLength)
            continue;
        const float v = 0.5f * static_cast<float>(std::sin(2.0 * std::numbers::pi * static_cast<double>(i) / period));
        samples[2 * i] = samples[2 * i + 1] = v;
    }
    return samples;
}

TEST(ToneMeasure, PeriodHoldsThroughUnderrunGaps)
{
    struct Case {
        double period;
        std::size_t gapEvery, gapLength, loudFrames;
    };
    // Gaps shorter than a block leave every block loud; gaps of whole
    // blocks (five of every twenty, or a quarter second of every second)
    // are left out of the loud frames but do not end the stretch.
    for (const Case c : {Case{100.0, 0, 0, 96000}, Case{100.0, 4800, 300, 96000}, Case{100.0, 2400, 450, 96000},
                         Case{102.0, 4800, 300, 96000}, Case{100.0, 9600, 2400, 72000},
                         Case{100.0, 48000, 12000, 72000}}) {
        const std::vector<float> samples = ToneWithGaps(c.period, 96000, c.gapEvery, c.gapLength);
        const sounddata::cToneMeasure m = sounddata::MeasureTone(samples.data(), 96000, 2, 0.05);
        EXPECT_NEAR(m.periodFrames, c.period, 0.05) << c.period << " gaps " << c.gapLength << "/" << c.gapEvery;
        EXPECT_EQ(m.loudFrames, c.loudFrames) << c.gapLength << "/" << c.gapEvery;
        EXPECT_GT(m.rms, 0.6) << c.gapLength << "/" << c.gapEvery;
    }
}

TEST(ToneMeasure, ALongSilenceEndsTheStretch)
{
    // Tone, 300 ms of silence, then a longer tone: the longer one is measured.
    std::vector<float> samples = ToneWithGaps(100.0, 96000, 0, 0);
    std::fill(samples.begin(), samples.begin() + 2 * 38400, 0.0f);
    const std::vector<float> first = ToneWithGaps(80.0, 24000, 0, 0);
    std::copy(first.begin(), first.end(), samples.begin());
    const sounddata::cToneMeasure m = sounddata::MeasureTone(samples.data(), 96000, 2, 0.05);
    EXPECT_EQ(m.loudFrames, 96000u - 38400u);
    EXPECT_NEAR(m.periodFrames, 100.0, 0.05);
}

TEST(ToneMeasure, SilenceHasNoTone)
{
    const std::vector<float> samples(9600 * 2, 0.0f);
    const sounddata::cToneMeasure m = sounddata::MeasureTone(samples.data(), 9600, 2, 0.05);
    EXPECT_EQ(m.loudFrames, 0u);
    EXPECT_EQ(m.periodFrames, 0.0);
}

} // namespace
