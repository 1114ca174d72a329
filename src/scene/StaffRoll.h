#pragma once
// The staff roll sequence as the ending rooms call it, over the special
// game mode (EndingMode.h): a stage is the mode's section, a stage's
// battle ends with the mode's room-script end, the roll's end switches
// the mode off. Game task and scenario tasks only.

namespace StaffRoll {

constexpr int kStages = 5;

// Nonzero while the special game mode runs.
int IsActive();
// Stage 0: the mode started (its track 159); 1-4: straight to that room's
// section (rooms 0x120, 0x210, 0x5d0, then 0x5e0's credits). Others: nothing.
void StartStage(int stage);
// A stage's battle over: the mode's section ends.
void FinishBattle();
void End();

} // namespace StaffRoll
