#include "player/pl0000.h"

#include "hw/debug/HwDebug.h"

void pl0000::EnterAction394()
{
    SetAction(kModeNormal, kActionBossRide, 0, 0);
    HwDebugPrint("[pl0000] action 394 entered: gm0148 attached\n");
}

void pl0000::LeaveAction394()
{
    if (mode == kModeNormal && action == kActionBossRide)
        SetAction(kModeNormal, kActionIdle, 0, 0);
    HwDebugPrint("[pl0000] action 394 left\n");
}
