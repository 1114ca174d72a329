#include "app/DevPaired.h"

#include "enemy/em0000.h"
#include "hw/debug/HwDebug.h"
#include "hw/os/DevSettings.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"
#include "scene/SceneManager.h"
#include "obj/cObjRef.h"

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
        e = NearestSoldier(p, &distanceSq);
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
        if (gDevPaired.frames < kRestFrames || InLinkedAction(p) || (e = NearestSoldier(p, &distanceSq)) == nullptr)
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

// The scripted offered hold ("[DEV_OFFERED_HOLD] frame"): from that frame
// of play, once the hand button is down and a living soldier is within
// reach, the soldier offers the player its hold (the hand window raised,
// the player's finisher entry called); then the soldier's end is logged.
enum eOfferStage { kOfferIdle, kOfferWait, kOfferHeld, kOfferDone };
constexpr int kOfferFrames = 900;
// The squared reach of the soldiers' finisher offer (3 units).
constexpr float kOfferReachSq = 9.0f;

struct cDevOffered {
    int frame = -1;
    int played = 0;
    eOfferStage stage = kOfferIdle;
    int frames = 0;
    cObjRef target;
};
cDevOffered gDevOffered;

void RunOffered(pl0000& p)
{
    float distanceSq = 0.0f;
    em0000* e = AsEm0000(gDevOffered.target.Get());
    switch (gDevOffered.stage) {
    case kOfferWait:
        if (p.IsButtonDown(0) == 0 || (e = NearestSoldier(p, &distanceSq)) == nullptr || distanceSq > kOfferReachSq)
            return;
        p.frame.catchWindow = 1;
        p.EnterPairedFinisher(e);
        HwDebugPrint("[DevPaired] offered hold with #%d: player action %d\n", e->ordinal, p.action);
        gDevOffered.target.Set(e);
        gDevOffered.frames = 0;
        gDevOffered.stage = kOfferHeld;
        return;
    case kOfferHeld:
        if (e == nullptr || e->action == eActDeath || ++gDevOffered.frames >= kOfferFrames) {
            if (e != nullptr)
                HwDebugPrint("[DevPaired] #%d after the hold: action %d\n", e->ordinal, e->action);
            gDevOffered.target.Set(nullptr);
            gDevOffered.stage = kOfferDone;
        }
        return;
    case kOfferIdle:
    case kOfferDone:
        return;
    }
}

} // namespace

em0000* NearestSoldier(cGameObj& player, float* distanceSq)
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
    gDevOffered.frame = -1;
    gDevOffered.played = 0;
    gDevOffered.target.Set(nullptr);
    gDevOffered.stage = kOfferIdle;
    if (const char* o = DevSettings::GetString("DEV_OFFERED_HOLD")) {
        int from = 0;
        if (std::sscanf(o, "%d", &from) == 1 && from >= 0) {
            gDevOffered.frame = from;
            gDevOffered.stage = kOfferWait;
        } else {
            HwDebugNotice("[DevPaired] DEV_OFFERED_HOLD wants a frame of 0 or more: ignored");
        }
    }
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
    if (gDevOffered.stage != kOfferIdle && gDevOffered.stage != kOfferDone &&
        SceneManager::GetState() == SceneManager::kStatePlay) {
        if (gDevOffered.played < gDevOffered.frame)
            ++gDevOffered.played;
        else if (pl0000* p = MainPlayer())
            RunOffered(*p);
    }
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
    gDevOffered.target.Set(nullptr);
    gDevOffered.stage = kOfferIdle;
    gDevPaired.target.Set(nullptr);
    Next(kIdle);
}

} // namespace DevPaired
