#pragma once
// The short HUD notice of an unlocked achievement: shown 280 ms after the
// first start, closed 6,500 ms after the last one. Times are the platform's
// millisecond clock, compared as unsigned differences (a wrap does not stop
// the notice).

#include <cstdint>

namespace AchievementNotice {

constexpr std::uint32_t kShowDelay = 280;
constexpr std::uint32_t kHideDelay = 6500;

// 0 idle, 1 waiting to show, 2 shown, 3 closing, 4 closing before showing
// again.
enum eState : int { kIdle, kWaiting, kShown, kClosing, kClosingThenShow };

int Init();
void Start();
void Step();
int State();

// The clock the notice reads (tests; the platform clock by default).
using Clock = std::uint32_t (*)();
void SetClock(Clock clock);

} // namespace AchievementNotice
