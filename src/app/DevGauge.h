#pragma once
// The magic gauge's capacity for a run (a key of the developer settings file
// that this project adds): "[DEV_GAUGE_UNITS] n" sets the progress record's
// gauge units (decimal, 1 to 24: three orbs of eight; the capacity is n x
// 50) on the first frame of play, before the magic gauge is filled by
// "[DEV_GAUGE]", and clamps the gauge to the new capacity. Without the key
// nothing happens; on difficulties below 2 the units stay fixed. Game task.

namespace DevGauge {

inline constexpr int kMaxUnits = 24;

void Configure();
// Once a game frame: applies the key on the first frame of play.
void Step();

} // namespace DevGauge
