/*
 * Starts the gimmick ride on entering action 394 and ends it on leaving, logging both.
 */
#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"

void pl0000::EnterAction394()
{
    BeginGimmickRide();
    HwDebugPrint("[pl0000] action 394 entered: gm0148 %s\n", rideGimmick.Get() != nullptr ? "attached" : "missing");
}

void pl0000::LeaveAction394()
{
    EndGimmickRide();
    HwDebugPrint("[pl0000] action 394 left\n");
}
