/*
 * Passes staff roll calls on to the special game mode, dropping a stage outside 0 to 4 first.
 */
#include "scene/StaffRoll.h"

#include "scene/EndingMode.h"

namespace StaffRoll {

int IsActive()
{
    return IsSpecialGameMode() != 0 ? 1 : 0;
}

void StartStage(int stage)
{
    if (stage >= 0 && stage < kStages)
        SpecialModeStartAt(stage);
}

void FinishBattle()
{
    SpecialModeOnRoomScriptEnd();
}

void End()
{
    SpecialModeOff();
}

} // namespace StaffRoll
