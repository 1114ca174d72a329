#pragma once
// The player HUD's front mode, its two gauge-growth displays and its
// overlay layer, as the shop room drives them. Least form until the player
// HUD exists: the words are kept and logged; a growth display runs for a
// set number of frames (tests set it; 0 by default), counted down by each
// query.

namespace PlayerHud {
void SetFrontMode(int on);
int GetFrontMode();
void ShowGrowthA();
void ShowGrowthB();
int IsGrowingA();
int IsGrowingB();
// The overlay layer's alpha toward 1 (on) or 0, by 1.0 when fast, else
// 0.125; hidden at 0.
void StepOverlay(int on, int fast);
float OverlayAlpha();
// Tests.
void SetGrowthFrames(int frames);
void Reset();
} // namespace PlayerHud
