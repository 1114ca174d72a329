#pragma once
// 64 shared frame countdowns: a slot is started with a frame count, drops by
// one each frame (not while a script has control) and frees itself at 0.
// Started, stepped and ended by the object manager.

namespace CountdownTable {

constexpr int kSlotCount = 64;

void Init();
void Update();
void End();
// The first free slot, counting frames down from frames; -1 when all are
// taken or frames is not above 0.
int Start(float frames);
// Frames left in a slot, 0 when it is free or out of range.
float Left(int slot);

} // namespace CountdownTable
