/*
 * Restarts the boss at one of two stages by setting its hit points and forcing paired player and
 * boss actions. The end, stage and parts-reset words sit in the record Em0200Words() returns, not
 * in the boss object.
 */
#include "enemy/em0200.h"

#include "camera/Em0200Words.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

namespace {

void Restart0200(cGameObj* boss, int action, int playerAction, int parameter)
{
    boss->hp = em0200::kRestartHealth;
    // Without a player the boss still restarts alone.
    if (gPlayer != nullptr)
        gPlayer->SetAction(cObj::kModeNormal, playerAction, 0, 0);
    boss->SetAction(cObj::kModeNormal, action, 0, parameter);
}

} // namespace

void em0200::ResetParts(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    Em0200Words().partsReset = 1;
    HwDebugPrint("[em0200] parts reset\n");
}

void em0200::RestartAtStageA(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    Restart0200(boss, kStageAAction, kPlayerStageA, 1);
    HwDebugPrint("[em0200] restart at stage A\n");
}

void em0200::RestartAtStageB(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    // Stage A's restart skips this and leaves partsReset as it was.
    ResetParts(boss);
    Restart0200(boss, kStageBAction, kPlayerStageB, 0);
    HwDebugPrint("[em0200] restart at stage B\n");
}

int em0200::EndWord(const cGameObj* boss)
{
    // The boss only gates the read; its own state is not consulted.
    return boss != nullptr ? Em0200Words().endWord : 0;
}

int em0200::StageWord()
{
    return Em0200Words().stage;
}

void em0200::ReportStage(int stage)
{
    Em0200Words().stage = stage;
    HwDebugPrint("[em0200] stage word %d\n", stage);
}
