#pragma once
// An object carried down by a sinking floor it rides (a boss on a sinking
// tower): the floor asks from its worker with PushDown, for the rider's
// next frame; the rider takes it in its drain with Apply, which lowers its
// position and its saved previous position by the same distance.

#include "obj/ObjCommandQueue.h"

#include <cstdint>

class cObj;
class cGameObj;

namespace ObjCarry {

constexpr std::int32_t kCarryDown = 0x7f60;

// Queues the carry (a null rider or a distance of 0 queues nothing).
void PushDown(cObj* rider, float distance);
// Both heights lowered by the distance.
void Down(cGameObj& rider, float distance);
// The carry when the command is one (true), else nothing (false).
bool Apply(cGameObj& rider, const ObjCommandQueue::cCommand& command);
// The rider's queued commands taken, the carries applied (a rider that
// takes no other commands); the count taken.
int Drain(cGameObj& rider);

} // namespace ObjCarry
