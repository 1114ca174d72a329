// Room 0x210's names of em0200's skips, on an em0200 or on a bare object of
// the id (the room's tests place one): the landed values either way.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Names.h"

#include "camera/Em0200Words.h"
#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

namespace {

void Restart0200(cGameObj* boss, int action, int playerAction, int parameter)
{
    boss->hp = em0200Names::kRestartHealth;
    if (gPlayer != nullptr)
        gPlayer->SetAction(cObj::kModeNormal, playerAction, 0, 0);
    boss->SetAction(cObj::kModeNormal, action, 0, parameter);
}

void PartsReset()
{
    Em0200Words().partsReset = 1;
    HwDebugPrint("[em0200] parts reset\n");
}

} // namespace

void em0200::ApplyCorePhaseState()
{
    PartsReset();
}

void em0200::SkipToArmsGone()
{
    Restart0200(this, kStageAAction, kPlayerStageA, 1);
    HwDebugPrint("[em0200] restart at stage A\n");
}

void em0200::SkipToCorePhase()
{
    ApplyCorePhaseState();
    Restart0200(this, kStageBAction, kPlayerStageB, 0);
    HwDebugPrint("[em0200] restart at stage B\n");
}

void em0200Names::ResetParts(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    if (em0200* e = AsEm0200(boss))
        e->ApplyCorePhaseState();
    else
        PartsReset();
}

void em0200Names::RestartAtStageA(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    if (em0200* e = AsEm0200(boss)) {
        e->SkipToArmsGone();
        return;
    }
    Restart0200(boss, kStageAAction, kPlayerStageA, 1);
    HwDebugPrint("[em0200] restart at stage A\n");
}

void em0200Names::RestartAtStageB(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    if (em0200* e = AsEm0200(boss)) {
        e->SkipToCorePhase();
        return;
    }
    PartsReset();
    Restart0200(boss, kStageBAction, kPlayerStageB, 0);
    HwDebugPrint("[em0200] restart at stage B\n");
}

int em0200Names::EndWord(const cGameObj* boss)
{
    return boss != nullptr ? Em0200Words().endWord : 0;
}

int em0200Names::StageWord()
{
    return Em0200Words().stage;
}

void em0200Names::ReportStage(int stage)
{
    Em0200Words().stage = stage;
    HwDebugPrint("[em0200] stage word %d\n", stage);
}
