#pragma once
// The HUD's status display timer: one word set to 180 frames whenever the
// player's vitality, the magic gauge or the currency changes; the HUD counts
// it down and keeps its status display up while it runs. Any thread.

#include <atomic>
#include <cstdint>

constexpr std::int32_t kHudStatusShowFrames = 180;
extern std::atomic<std::int32_t> HudStatusTimer;

inline void HudStatusShow()
{
    HudStatusTimer.store(kHudStatusShowFrames, std::memory_order_relaxed);
}
