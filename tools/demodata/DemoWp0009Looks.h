#pragma once
// The looks of the blade wp0009 in the set of hand codes 2 and 16: the
// effect numbers of its bank (the strikes' 10-13, the early release 17-19,
// the hold's glows 34-36) and its cue table "wp0009" (the level chimes 8
// and 9, the hold loops 10-12, the top level's 28). The hold's glows have
// a look on the blade (bone 1, its four boxes at x -0.9, y 0 to 1.2, half
// 0.2): level 1 a blue billboard past the tip, level 2 orange billboards
// either side of every box.

#include "demodata/DemoEffectLooks.h"
#include "fixtures/ByteWriter.h"

#include <vector>

namespace demodata {

// The glows of hold levels 1 and 2 (on the player and on the blade).
inline constexpr int kWp0009GlowEffects[] = {35, 36};
inline constexpr std::uint32_t kWp0009Level1Rgb = 0x4070ff;
inline constexpr std::uint32_t kWp0009Level2Rgb = 0xff7010;
// Longer than the longest hold: the hold's end kills them by key.
inline constexpr int kWp0009GlowLife = 600;
inline constexpr cEffectLook kWp0009GlowLooks[] = {
    {35, 3, 1, {-0.9f, 1.65f, 0.0f}, kWp0009Level1Rgb, kWp0009GlowLife},
    {36, 3, 1, {-1.35f, 0.0f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-0.45f, 0.0f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-1.35f, 0.4f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-0.45f, 0.4f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-1.35f, 0.8f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-0.45f, 0.8f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-1.35f, 1.2f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
    {36, 3, 1, {-0.45f, 1.2f, 0.0f}, kWp0009Level2Rgb, kWp0009GlowLife},
};

// Every effect number of the blade's bank.
std::vector<int> Wp0009BankEffects();
// "wp0009.sdx"; empty when the codec library has no ADX encoder.
fixtures::Bytes Wp0009CueTable();

} // namespace demodata
