/*
 * Applies room 0x420's boss operations straight to the object's hit points and action, and records
 * them in one static record shared by every boss passed in. With a null boss nothing changes and
 * the two queries answer 0.
 */
#include "enemy/em0400.h"

#include "hw/debug/HwDebug.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cPlayerView.h"
#include "scene/BossCheckpoint.h"

cEm0400State& em0400::State()
{
    static cEm0400State state;
    return state;
}

void em0400::ResumeCheckpoint(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    ++State().resumes;
    boss->hp = kResumeHp;
    HwDebugPrint("[em0400] resume at checkpoint\n");
}

void em0400::EnterFinalForm(cGameObj* boss, int fullHealth)
{
    if (boss == nullptr)
        return;
    cEm0400State& s = State();
    // With the flag at 0, a boss below its maximum keeps its hit points: 30000 of 80000 stays
    // 30000, but 80000 of 80000 becomes 20000.
    if (fullHealth != 0 || boss->hp >= boss->maxHp)
        boss->hp = kFinalHp;
    boss->SetAction(cObj::kModeNormal, kFinalAction, 0, 0);
    // Action 66 aims the player's mount ride at the boss.
    if (cPlayerView* p = MainPlayerView())
        p->SetRideBossLock(1);
    BossCheckpoint::Word() = kFinalCheckpoint;
    s.finalForm = 1;
    s.fullHealth = fullHealth;
    ++s.finalForms;
    HwDebugPrint("[em0400] final form (full health %d)\n", fullHealth);
}

int em0400::IsFirstStageDone(const cGameObj* boss)
{
    return boss != nullptr && State().firstStageDone != 0 ? 1 : 0;
}

int em0400::IsSwimming(const cGameObj* boss)
{
    return boss != nullptr && State().swimming != 0 ? 1 : 0;
}

void em0400::OnDiveCode(cGameObj* boss, int value)
{
    if (boss == nullptr)
        return;
    // Codes 1 and 2 serve as their own bit masks, so receiving both leaves 3; other nonzero codes
    // are only logged.
    if (value == 0)
        State().diveFinished = 1;
    else if (value == 1 || value == 2)
        State().stateBits |= value;
    HwDebugPrint("[em0400] dive code %d\n", value);
}
