#pragma once
// Thread slots: every thread that may run game code at the same time as
// another has its own small number, for per-thread pools that take no lock.
// The job queues give their workers theirs when the workers start; every
// other thread shares the last slot.

namespace Hw {

// "MoveJob" 0-4, "LowerJob" 5-6, "SceneLowerJob" 7-8, every other thread 9.
constexpr int kThreadSlotMoveJob = 0;
constexpr int kThreadSlotLowerJob = 5;
constexpr int kThreadSlotSceneLowerJob = 7;
constexpr int kThreadSlotOther = 9;
constexpr int kThreadSlotCount = 10;

// The calling thread's slot; kThreadSlotOther until SetThreadSlot.
int GetThreadSlot();
// A slot outside 0..kThreadSlotCount-1 gives kThreadSlotOther.
void SetThreadSlot(int slot);

} // namespace Hw
