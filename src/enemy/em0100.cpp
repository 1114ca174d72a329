/*
 * Static entry points through which a room or the player's side drives a boss held as a plain
 * cGameObj. Each one narrows the pointer with AsEm0100 or AsEm0102 and then calls members or reads
 * state words. Queries answer 0 when the narrowing gives null, while some of the commands fall
 * back to acting on the base object.
 */
#include "enemy/em0100.h"

#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <algorithm>

int em0102Part::idles = 0;
int em0100::releases = 0;

void em0100::StartColosseumMode(cGameObj* boss, cGameObj* platform, int restart)
{
    em0100* own = AsEm0100(boss);
    if (own == nullptr)
        return;
    // The platform is its anchor; the restart keeps 50000. Once: the final
    // phase happens once.
    own->EnterFinalPhase(platform, restart);
}

void em0100::ResetForRetry(cGameObj* boss)
{
    if (em0100* own = AsEm0100(boss)) {
        own->LoseHeadB();
        ++own->retries;
    }
}

void em0100::OnEventEnd(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    if (em0100* own = AsEm0100(boss)) {
        own->ForceDefeat();
        return;
    }
    // Another kind of boss has no ForceDefeat, so only its hit points are cleared.
    boss->hp = 0;
    HwDebugPrint("[em0100] event end\n");
}

int em0100::ZoneOn(cGameObj* boss)
{
    const em0100* own = AsEm0100(boss);
    return own != nullptr && own->roomSignal != 0 ? 1 : 0;
}

int em0100::ZoneOff(cGameObj* boss)
{
    const em0100* own = AsEm0100(boss);
    // An object that is not an em0100 gets 0 here and from ZoneOn, so 0 from one does not imply 1
    // from the other.
    return own != nullptr && own->roomMessage == kColosseumState ? 1 : 0;
}

int em0100::ColosseumRequested(cGameObj* boss)
{
    const em0100* own = AsEm0100(boss);
    return own != nullptr && own->riseDone != 0 ? 1 : 0;
}

int em0100::BossState(cGameObj* boss)
{
    const em0100* own = AsEm0100(boss);
    return own != nullptr ? own->roomMessage : 0;
}

void em0100::FollowLinkState(cGameObj* boss, int linkState)
{
    if (boss == nullptr || boss->IsRetired())
        return;
    const int raised = LinkedStepFor(boss->action, boss->step, linkState);
    // An equal step also returns, so repeating a link state neither rewrites the step nor logs
    // again.
    if (raised <= boss->step)
        return;
    boss->step = raised;
    HwDebugPrint("[em0100] action %d step %d\n", boss->action, raised);
}

int em0100::LinkedStepFor(int action, int step, int linkState)
{
    // Action 52 at step 5 with link state 2 gives max(5, 8) = 8; at step 9 it stays 9.
    if ((action == kTripleStruggle || action == kTripleStruggleB) && linkState >= 1 && linkState <= 3)
        return std::max(step, 4 * linkState);
    if ((action == kStruggle || action == kActStaggerGrabB) && linkState == 1)
        return std::max(step, 2);
    return step;
}

void em0100::ReleaseAfterHold(cGameObj* boss, const D3DXVECTOR4& player)
{
    if (boss == nullptr || boss->IsRetired())
        return;
    if (em0100* own = AsEm0100(boss)) {
        own->ResetToRaisedIdle();
        ++releases;
        return;
    }
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    boss->SetRotationMatrix(identity);
    boss->RebuildInverseRotation();
    boss->Angles() = D3DXVECTOR4(0.0f, boss->GetAngleToPos(player), 0.0f, 1.0f);
    // The target matches the new heading, so no earlier turn target remains.
    boss->targetAngle = boss->Angles().y;
    ++releases;
    HwDebugPrint("[em0100] released after the hold\n");
}

void em0102Part::PlayIdle(cGameObj* part)
{
    if (part == nullptr)
        return;
    // Counts each call with a non-null part, even one that is no head and only gets the log line.
    ++idles;
    if (em0102* head = AsEm0102(part)) {
        head->PlayMotion(0);
        return;
    }
    HwDebugPrint("[em0102] idle %s\n", kIdleMotion);
}
