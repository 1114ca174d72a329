/*
 * Marks a gimmick as held before handing it to the carry code, and separately stores a point and
 * frame count as the move target, logging both requests.
 */
#include "player/pl0000.h"

#include "gimmick/gm02/gm022a.h"
#include "hw/debug/HwDebug.h"

void pl0000::TakeSandClock(cGameObj* clock)
{
    if (clock == nullptr)
        return;
    gm022a::SetHeld(clock, 1);
    // Stored as the carried gimmick, which takes up its hold.
    CarryGm022a(clock);
    HwDebugPrint("[pl0000] sand clock taken\n");
}

void pl0000::SetMoveTarget(const D3DXVECTOR4& target, int frames)
{
    moveTarget = target;
    moveTargetFrames = frames;
    HwDebugPrint("[pl0000] move target (%.2f, %.2f, %.2f) over %d frames\n", target.x, target.y, target.z, frames);
}
