#pragma once
// The development level meter of the output: per channel (L, R, C, LF, Ls,
// Rs) two falling levels in dB with their held peaks, fed from the output
// bus's analysis (RMS and peak). It runs and draws only when the
// development state asks for it (30 or 31) or it is enabled; in this game
// neither happens.

#include <cstdint>

namespace SoundLevelMeter {

constexpr int kChannels = 6;
constexpr int kSets = 2;
constexpr int kPeakHoldFrames = 180;
// Bars start at -60 dB.
constexpr float kBarFloor = -60.0f;

struct Reading {
    float level;
    float peak;
    std::int32_t hold;
};

// Every reading at -96 dB, the meter disabled.
void Startup();
void Shutdown();
void SetEnabled(bool on);
bool IsShown();
// Sound job, once a frame: reads the output bus and draws, when shown.
void Step();
// One frame of the readings from two linear level arrays.
void Feed(const float first[kChannels], const float second[kChannels]);
const Reading& Get(int set, int channel);
// Length of a value's bar: the scale is stretched above -40 and -20 dB.
float BarLength(float decibel, float widthFactor);

} // namespace SoundLevelMeter
