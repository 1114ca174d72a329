#pragma once
// The sound manager's two mix switches that the game sets: the slowed
// world and the room intro. They only record the state; the mix reads it.

namespace SoundMixModes {
void SetSlowed(int on);
void SetIntro(int on);
int IsSlowed();
int IsIntro();
} // namespace SoundMixModes
