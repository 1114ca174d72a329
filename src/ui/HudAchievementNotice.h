#pragma once
// The achievement notice (HUD element 0x50000) under the HUD system's lock.
// Stand-in until the UI elements exist: nothing is drawn; opening and
// closing are logged and counted (tests).

namespace HudSystem {

constexpr unsigned kAchievementNoticeId = 0x50000;

void OpenAchievementNotice();
void CloseAchievementNotice();
int IsAchievementNoticeOpen();
// Hands the three calls above to the save code (save/SaveUiCalls.h).
void HandInAchievementNotice();

} // namespace HudSystem

int HudAchievementNoticeOpens();
void HudClearAchievementNotice();
