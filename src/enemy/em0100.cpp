#include "enemy/em0100.h"

#include "camera/Em0100Words.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "obj/cGameObj.h"

#include <algorithm>

namespace {

constexpr int kRetryEffectKey = 3;

} // namespace

int em0102Part::idles = 0;
int em0100::releases = 0;

void em0100::StartColosseumMode(cGameObj* boss, cGameObj* platform, int restart)
{
    cEm0100Words& w = Em0100Words();
    if (boss == nullptr || w.colosseumStarted != 0)
        return;
    if (em0100* own = AsEm0100(boss)) {
        // The platform is its anchor; the restart keeps 50000.
        own->EnterFinalPhase(platform, restart);
        if (own->finalPhase == 0)
            return;
        w.colosseumStarted = 1;
        w.colosseumRestart = restart;
        w.bossState = kColosseumState;
        return;
    }
    w.colosseumStarted = 1;
    w.colosseumRestart = restart;
    boss->SetAction(cObj::kModeNormal, kColosseumAction, 0, 0);
    if (restart != 0)
        boss->SetHp(kRestartHp, kRestartHp);
    w.bossState = kColosseumState;
    HwDebugPrint("[em0100] colosseum mode (%d)%s\n", restart, platform != nullptr ? "" : " without platform");
}

void em0100::ResetForRetry(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    if (em0100* own = AsEm0100(boss)) {
        own->LoseHeadB();
        ++Em0100Words().retries;
        return;
    }
    EspManager::EndByKey(0.0f, kRetryEffectKey, boss, 0);
    boss->SetHp(kRetryHp, kRetryHp);
    ++Em0100Words().retries;
    HwDebugPrint("[em0100] reset for retry\n");
}

void em0100::OnEventEnd(cGameObj* boss)
{
    if (boss == nullptr)
        return;
    if (em0100* own = AsEm0100(boss)) {
        own->ForceDefeat();
        return;
    }
    boss->hp = 0;
    HwDebugPrint("[em0100] event end\n");
}

int em0100::ZoneOn()
{
    return Em0100Words().zoneOn;
}

int em0100::ZoneOff()
{
    return Em0100Words().zoneOff;
}

int em0100::ColosseumRequested(cGameObj* boss)
{
    return boss != nullptr && Em0100Words().colosseumRequest != 0 ? 1 : 0;
}

int em0100::BossState()
{
    return Em0100Words().bossState;
}

void em0100::FollowLinkState(cGameObj* boss, int linkState)
{
    if (boss == nullptr || boss->IsRetired())
        return;
    const int raised = LinkedStepFor(boss->action, boss->step, linkState);
    if (raised <= boss->step)
        return;
    boss->step = raised;
    Em0100Words().linkedStep = raised;
    HwDebugPrint("[em0100] action %d step %d\n", boss->action, raised);
}

int em0100::LinkedStepFor(int action, int step, int linkState)
{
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
    boss->targetAngle = boss->Angles().y;
    ++releases;
    HwDebugPrint("[em0100] released after the hold\n");
}

void em0102Part::PlayIdle(cGameObj* part)
{
    if (part == nullptr)
        return;
    ++idles;
    if (em0102* head = AsEm0102(part)) {
        head->PlayMotion(0);
        return;
    }
    HwDebugPrint("[em0102] idle %s\n", kIdleMotion);
}
