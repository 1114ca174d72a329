#pragma once
// Level conversions of the sound code: dB = 20 log10 (gain), floored at
// -96 dB; gain = 10^(dB / 20).

constexpr float kSoundFloorDecibel = -96.0f;

// -96 for 0, 0 for 1, otherwise 20 log10 (x) but not below -96.
float LinearToDecibel(float x);
float DecibelToLinear(float x);
