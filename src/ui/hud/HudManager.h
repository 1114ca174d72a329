#pragma once
// What the UI element library asks of the in-game HUD manager. Least form
// until the HUD manager exists: the pair notice flag is kept and read back;
// the hold frames, priority base and countdowns are kept and do nothing.

namespace HudManager {
// 1 while a pair notice element is on screen.
void SetPairNoticeFlag(int shown);
int GetPairNoticeFlag();
} // namespace HudManager

// Unless the HUD is disabled: the gauge update's countdown (the room notice
// passes 40), the priority base of the in-game elements (notices pass 64)
// and the two 10-frame countdowns.
void HudManagerSetHoldFrames(int frames);
void HudManagerSetPriorityBase(int priority);
void HudManagerStartCountdownA();
void HudManagerStartCountdownB();
int HudManagerHoldFrames();
