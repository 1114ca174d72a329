/*
 * Gives gm0323 its command handling: Update drains the queued commands into the object, and
 * ApplyCommand splits each into a slot and an operation on that slot's value, enabled mark,
 * position or rotation. The slot setters ignore an index that SlotOk refuses.
 */
#include "gimmick/FieldGimmicks.h"

#include "gimmick/gm01/gm01bc.h"
#include "obj/ObjCommandQueue.h"

#include <algorithm>

void gm0323::Update()
{
    // Draining first lets the base Update already see this frame's commands.
    ObjCommandQueue::DrainInto(*this);
    cFieldGimmickObj<cGimmickObj>::Update();
}

void gm0323::ApplyCommand(std::int32_t command, std::int32_t value)
{
    using namespace Gm0323Slots;
    const int slot = SlotOf(command);
    // The value word also carries floats as raw bits; only the position and angle cases use this
    // reading.
    const float f = BitsFloat(value);
    switch (CommandOf(command)) {
    case kHasPart:
        hasPart = value;
        break;
    case kOpen:
        SetSlotValue(slot, value);
        break;
    case kUpdated:
        EnableSlot(slot);
        break;
    case kPositionX:
    case kPositionY:
    case kPositionZ:
        if (Gm0323Slots::SlotOk(slot)) {
            D3DXVECTOR4& p = slotPosition[slot];
            // Each command brings one coordinate, so a full point takes three.
            p.w = 1.0f;
            (CommandOf(command) == kPositionX ? p.x : CommandOf(command) == kPositionY ? p.y : p.z) = f;
        }
        break;
    case kAngleX:
    case kAngleY:
    case kAngleZ:
        if (Gm0323Slots::SlotOk(slot)) {
            D3DXVECTOR4& r = slotRotation[slot];
            (CommandOf(command) == kAngleX ? r.x : CommandOf(command) == kAngleY ? r.y : r.z) = f;
        }
        break;
    default:
        break;
    }
}

void gm0323::SetSlotValue(int i, int v)
{
    if (Gm0323Slots::SlotOk(i))
        slotValue[i] = v;
}

void gm0323::EnableSlot(int i)
{
    if (Gm0323Slots::SlotOk(i))
        slotEnabled[i] = 1;
}

void gm0323::SetSlotPoints(int i, const D3DXVECTOR4& position, const D3DXVECTOR4& rotation)
{
    if (!Gm0323Slots::SlotOk(i))
        return;
    slotPosition[i] = position;
    slotRotation[i] = rotation;
}

int gm0323::AllSlotsFilled() const
{
    // Any nonzero value counts as filled, negative ones too.
    return std::all_of(std::begin(slotValue), std::end(slotValue), [](std::int32_t v) { return v != 0; }) ? 1 : 0;
}

int gm0323::AllSlotsEnabled() const
{
    return std::all_of(std::begin(slotEnabled), std::end(slotEnabled), [](std::int32_t v) { return v != 0; }) ? 1 : 0;
}
