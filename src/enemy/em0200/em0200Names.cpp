// Room 0x210's names of em0200's skips, on an em0200 or on a bare object of
// the id (the room's tests place one): the landed values either way.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Names.h"
#include "enemy/em0200/em0200Overlays.h"
#include "enemy/em0200/em0200Shared.h"

#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

namespace {

// The player's side of a skip: flung (stage A) or reacting to a weak point
// (stage B), queued for its next Update.
void Restart0200(cGameObj* boss, int action, int playerCommand, int parameter)
{
    boss->hp = em0200Names::kRestartHealth;
    if (gPlayer != nullptr)
        ObjCommandQueue::Push(gPlayer, playerCommand, 0);
    boss->SetAction(cObj::kModeNormal, action, 0, parameter);
}

int PlayerCommandOf(int playerAction)
{
    return playerAction == em0200Names::kPlayerStageA ? kPlayerFlingByEnemy : kPlayerReactWeakPoint;
}

void PartsReset()
{
    em0200Names::Words().partsReset = 1;
    HwDebugPrint("[em0200] parts reset\n");
}

} // namespace

// Both arms off, the chest weak points destroyed, the core open and all
// five chest bits; the core hums (SkipToCorePhase) or shows its final look.
void em0200::EnterCorePhase(bool finalLook)
{
    for (int side = 0; side < 2; ++side)
        if ((side == 0 ? armGoneA : armGoneB) == 0)
            TearOffArm(side);
    for (int slot = kFirstChestSlot; slot < kWeakSlots; ++slot)
        if (em020c* w = WeakPoint(slot))
            w->ForceDestroy();
    coreOpen = 1;
    partsBroken |= kChestBits;
    if (em0204* core = Core()) {
        if (finalLook)
            core->SetFinalLook();
        else
            core->StartHum();
    }
    // em0208's break views 0-4 (each piece out).
    if (cGameObj* pieces = em0200Shared::LiveGameObj(em0208Part))
        for (int k = 0; k < em0208::kPieces; ++k)
            ObjCommandQueue::Push(pieces, em0208::kCommandShowBreak, k);
    PartsReset();
}

void em0200::ApplyCorePhaseState()
{
    EnterCorePhase(true);
}

void em0200::SkipToArmsGone()
{
    for (int side = 0; side < 2; ++side)
        if ((side == 0 ? armGoneA : armGoneB) == 0)
            TearOffArm(side);
    Restart0200(this, kStageAAction, kPlayerFlingByEnemy, 1);
    HwDebugPrint("[em0200] restart at stage A\n");
}

void em0200::SkipToCorePhase()
{
    EnterCorePhase(false);
    Restart0200(this, kStageBAction, kPlayerReactWeakPoint, 0);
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
    Restart0200(boss, kStageAAction, PlayerCommandOf(kPlayerStageA), 1);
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
    Restart0200(boss, kStageBAction, PlayerCommandOf(kPlayerStageB), 0);
    HwDebugPrint("[em0200] restart at stage B\n");
}

int em0200Names::EndWord(const cGameObj* boss)
{
    if (boss == nullptr)
        return 0;
    // An em0200's own completion word; the room tests' bare object reads
    // the shared record.
    if (const em0200* e = AsEm0200(const_cast<cGameObj*>(boss)))
        return e->completionWord.load(std::memory_order_acquire);
    return em0200Names::Words().endWord;
}

em0200Names::cStageWords& em0200Names::Words()
{
    static cStageWords words;
    return words;
}

int em0200Names::StageWord()
{
    return em0200Names::Words().stage;
}

void em0200Names::ReportStage(int stage)
{
    em0200Names::Words().stage = stage;
    HwDebugPrint("[em0200] stage word %d\n", stage);
}
