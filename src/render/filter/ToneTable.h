#pragma once
// The 256-entry tone table of a filter set: its curve points shifted by the
// exposure at the adapted luminance, through two natural cubic splines.

class cFilterParam;

namespace ToneTable {

constexpr int kEntries = 256;
// Tone gain lost per unit of exposure.
constexpr float kGainCoefficient = 0.005f;
// GameFlags word 14 bit that freezes the exposure (gain 1, shift 0).
constexpr int kFlagWord = 14;
constexpr unsigned kFreezeExposure = 0x20000000;

// Writes out[] from the set at the adapted luminance lum. Entries past the
// last sample keep what they held.
void BuildToneTable(const cFilterParam& set, float* out, float lum);

} // namespace ToneTable
