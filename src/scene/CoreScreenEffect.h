#pragma once
// The full-screen effect pair of the shared bank: 251 on, 250 off, under a
// key of its own, one replacing the other. Room scripts show or hide it and
// wait GetWaitFrames() frames.

namespace CoreScreenEffect {

constexpr int kKey = 0x90000;
constexpr int kShowEffect = 251;
constexpr int kHideEffect = 250;
constexpr int kWaitFrames = 20;

// Kills the pair's live effects, starts 251 (on channel 0's time scale) and
// records it shown.
void Show();
// The same with 250; recorded hidden.
void Hide();
// Kills the pair's effects; recorded hidden.
void Kill();
int IsShown();
inline int GetWaitFrames() { return kWaitFrames; }

} // namespace CoreScreenEffect
