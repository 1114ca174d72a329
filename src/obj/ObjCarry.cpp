/*
 * Sends a float distance through the integer command queue: PushDown stores its bits and Apply
 * restores them.
 */
#include "obj/ObjCarry.h"

#include "obj/cGameObj.h"

#include <bit>

void ObjCarry::PushDown(cObj* rider, float distance)
{
    if (rider == nullptr || distance == 0.0f)
        return;
    ObjCommandQueue::PushNextFrame(rider, kCarryDown, std::bit_cast<std::int32_t>(distance));
}

void ObjCarry::Down(cGameObj& rider, float distance)
{
    rider.Position().y -= distance;
    // Moving both heights keeps their difference, so the carry adds no apparent movement.
    rider.previousPosition.y -= distance;
}

bool ObjCarry::Apply(cGameObj& rider, const ObjCommandQueue::cCommand& command)
{
    if (command.command != kCarryDown)
        return false;
    Down(rider, std::bit_cast<float>(command.value));
    return true;
}

int ObjCarry::Drain(cGameObj& rider)
{
    // Apply's result is dropped: other commands are discarded but still counted.
    return ObjCommandQueue::Drain(
        rider, [](cObj& t, const ObjCommandQueue::cCommand& c, void*) { Apply(static_cast<cGameObj&>(t), c); },
        nullptr);
}
