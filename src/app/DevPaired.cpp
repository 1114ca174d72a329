#include "app/DevPaired.h"

#include "enemy/em0000.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"
#include "sound/cObjRef.h"

#include <cstdio>

namespace DevPaired {

namespace {

enum eStage { kIdle, kWaitNear, kHeld, kSwung, kLetGo, kRest, kFinishing, kDone };

// Squared reach of a catch, frames of each held stage and of the rest.
constexpr float kReachSq = 6.0f;
constexpr int kHeldFrames = 10;
constexpr int kSwungFrames = 20;
constexpr int kLetGoFrames = 5;
constexpr int kRestFrames = 120;
constexpr int kFinishFrames = 600;
constexpr int kFinishedHp = 100;
constexpr int kFirstLinkedAction = 282, kLastLinkedAction = 365;

struct cDevPaired {
    int frame = -1;
    int played = 0;
    eStage stage = kIdle;
    int frames = 0; // in the stage
    cObjRef target;
};
cDevPaired gDevPaired;

em0000* Target()
{
    return AsEm0000(gDevPaired.target.Get());
}

void Next(eStage stage)
{
    gDevPaired.stage = stage;
    gDevPaired.frames = 0;
}

void Stop(const char* why)
{
    HwDebugPrint("[DevPaired] stopped: %s\n", why);
    gDevPaired.target.Set(nullptr);
    Next(kDone);
}

// The nearest living soldier and its squared ground distance.
em0000* Nearest(cGameObj& player, float* distanceSq)
{
    em0000* nearest = nullptr;
    *distanceSq = 1e9f;
    for (int i = 0; i < TargetManager::Count(); ++i) {
        em0000* e = AsEm0000(TargetManager::Entry(i));
        if (e == nullptr || e->hp <= 0)
            continue;
        const D3DXVECTOR4 d = e->Position() - player.Position();
        const float sq = d.x * d.x + d.z * d.z;
        if (sq < *distanceSq) {
            *distanceSq = sq;
            nearest = e;
        }
    }
    return nearest;
}

// The player's enemy-linked actions.
bool InLinkedAction(const pl0000& p)
{
    return p.action >= kFirstLinkedAction && p.action <= kLastLinkedAction;
}

void Run(pl0000& p)
{
    em0000* e = Target();
    if (gDevPaired.stage != kWaitNear && gDevPaired.stage != kRest && e == nullptr) {
        Stop("the soldier has gone");
        return;
    }
    ++gDevPaired.frames;
    float distanceSq = 0.0f;
    switch (gDevPaired.stage) {
    case kWaitNear:
        e = Nearest(p, &distanceSq);
        if (e == nullptr || distanceSq > kReachSq || p.TryCatch(0, 0.0f, e) == 0)
            return;
        gDevPaired.target.Set(e);
        HwDebugPrint("[DevPaired] caught #%d: action %d\n", e->ordinal, e->action);
        Next(kHeld);
        return;
    case kHeld:
        if (gDevPaired.frames < kHeldFrames)
            return;
        e->OnFlung();
        HwDebugPrint("[DevPaired] swinging #%d: action %d\n", e->ordinal, e->action);
        Next(kSwung);
        [[fallthrough]];
    case kSwung:
        p.pairedHold.handPoint = p.Position() + D3DXVECTOR4(0.0f, 1.5f, 1.2f, 0.0f);
        if (gDevPaired.frames < kSwungFrames)
            return;
        // A link the player took from the flung soldier's offer meanwhile
        // is not the catch's to end.
        if (!InLinkedAction(p))
            p.pairedHold.End();
        Next(kLetGo);
        return;
    case kLetGo:
        if (gDevPaired.frames < kLetGoFrames)
            return;
        HwDebugPrint("[DevPaired] let go #%d: action %d\n", e->ordinal, e->action);
        gDevPaired.target.Set(nullptr);
        Next(kRest);
        return;
    case kRest:
        // The finisher waits for a running link (a haul taken meanwhile).
        if (gDevPaired.frames < kRestFrames || InLinkedAction(p) || (e = Nearest(p, &distanceSq)) == nullptr)
            return;
        if (e->hp > kFinishedHp)
            e->hp = kFinishedHp;
        p.EnterAction295(e);
        if (e->action != eActPairedDisarm) {
            Stop("the finisher did not start");
            return;
        }
        gDevPaired.target.Set(e);
        HwDebugPrint("[DevPaired] finisher on #%d: action %d\n", e->ordinal, e->action);
        Next(kFinishing);
        return;
    case kFinishing:
        if (e->action == eActDeath) {
            HwDebugPrint("[DevPaired] #%d finished: action %d\n", e->ordinal, e->action);
            gDevPaired.target.Set(nullptr);
            Next(kDone);
        } else if (gDevPaired.frames >= kFinishFrames) {
            Stop("the finished soldier lives on");
        }
        return;
    case kIdle:
    case kDone:
        return;
    }
}

} // namespace

void Configure()
{
    gDevPaired.frame = -1;
    gDevPaired.played = 0;
    gDevPaired.target.Set(nullptr);
    Next(kIdle);
    // [DEV_LINK_WAIT] 0: a linked action waits on a partner that left its
    // link as long as the partner lives.
    int wait = pl0000::kUnlinkedFrames;
    if (const char* w = DevSettings::GetString("DEV_LINK_WAIT"); w != nullptr && std::sscanf(w, "%d", &wait) != 1)
        wait = pl0000::kUnlinkedFrames;
    pl0000::unlinkedWaitDefault = wait;
    const char* value = DevSettings::GetString("DEV_PAIRED");
    if (value == nullptr)
        return;
    int frame = 0;
    if (std::sscanf(value, "%d", &frame) != 1 || frame < 0) {
        HwDebugNotice("[DevPaired] DEV_PAIRED wants a frame of 0 or more: ignored");
        return;
    }
    gDevPaired.frame = frame;
    gDevPaired.stage = kWaitNear;
}

// DevPaired::Step. In: the scene manager's state, the player, the
// soldiers. State: frames of play, the stage and its soldier. Out: the
// player's catch, hold and finisher started.
void Step()
{
    if (gDevPaired.stage == kIdle || gDevPaired.stage == kDone || SceneManager::GetState() != SceneManager::kStatePlay)
        return;
    if (gDevPaired.played < gDevPaired.frame) {
        ++gDevPaired.played;
        return;
    }
    if (pl0000* p = MainPlayer())
        Run(*p);
}

void End()
{
    gDevPaired.target.Set(nullptr);
    Next(kIdle);
}

} // namespace DevPaired
