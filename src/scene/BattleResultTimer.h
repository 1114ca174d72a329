#pragma once
// The battle result code's timer: 180 frames, restarted by the result
// tally when it reveals the score.

namespace BattleResultTimer {
constexpr int kFrames = 180;
void Restart();
// Frames left (0 once run out).
int Frames();
// One frame counted down.
void Step();
void Reset();
} // namespace BattleResultTimer
