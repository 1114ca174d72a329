#pragma once
// The achievement notice (HUD element 0x50000) under the HUD system's lock.
// Stand-in until the UI elements exist: nothing is drawn; opening and
// closing are logged and counted (tests).

namespace HudSystem {

constexpr unsigned kAchievementNoticeId = 0x50000;

void OpenAchievementNotice();
void CloseAchievementNotice();
int IsAchievementNoticeOpen();

} // namespace HudSystem

int HudAchievementNoticeOpens();
void HudClearAchievementNotice();
