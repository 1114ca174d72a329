#pragma once
// The application's global flag word. Bit 2 is the reduced-HUD switch: while
// it is set, layout objects draw only what the reduced-HUD filter allows.
//
// Stand-in until the application's settings and input set it: nothing sets
// the bit but SetReducedHudFlag.

#include <atomic>
#include <cstdint>

constexpr std::uint32_t kReducedHudFlag = 0x4;

std::atomic<std::uint32_t>& AppGlobalFlags();

inline bool ReducedHudFlag()
{
    return (AppGlobalFlags().load(std::memory_order_relaxed) & kReducedHudFlag) != 0;
}

void SetReducedHudFlag(bool on);
