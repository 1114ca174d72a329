#pragma once
// What the UI element library asks of the in-game HUD manager. Least form
// until the HUD manager exists: the pair notice flag is kept and read back.

namespace HudManager {
// 1 while a pair notice element is on screen.
void SetPairNoticeFlag(int shown);
int GetPairNoticeFlag();
} // namespace HudManager
