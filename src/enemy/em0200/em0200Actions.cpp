// em0200's 61 actions on one table (no checks yet): the idle, the defeated
// body and the default body every other row shares until the decisions
// come (it logs the action's first start and goes back to the idle). And
// the operations of the decisions that the frame calls, which leave their
// trace and do nothing more yet.

#include "enemy/em0200.h"

#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"

using E = em0200;

// Five rows a line.
constinit const em0200::Handler em0200::ActionCheckTable[kActionCount] = {
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone, &E::CheckNone,
    &E::CheckNone,
};

constinit const em0200::Handler em0200::ActionExecTable[kActionCount] = {
    &E::ActIdle, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault, &E::ActDefault,
    &E::ActDefeated,
};

int em0200::PlayBody(int number, int k, float blend, std::uint32_t playFlags)
{
    const MotFile m = Motions().FindMotion(number);
    if (!m)
        return 0;
    std::uint32_t size = 0;
    const void* seq = k >= 0 ? Motions().FindSequence(number, k, &size) : nullptr;
    if (seq != nullptr)
        motion.PlaySeq(m, seq, size, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}

void em0200::StartAction(int n, int param)
{
    SetAction(kModeNormal, n, 0, param);
}

// Action 0: the idle motion 001 looped from its first frame.
void em0200::ActIdle()
{
    if (step == 0) {
        PlayBody(0x001, 0, 10.0f);
        motion.SetLoop();
        step = 1;
    }
    motion.Update();
}

// Action 60: the defeated body lies in 002.
void em0200::ActDefeated()
{
    if (step == 0) {
        PlayBody(0x002, -1, 0.0f);
        step = 1;
    }
    motion.Update();
}

void em0200::ActDefault()
{
    StartAction(kActIdle);
}

void em0200::PickNearestChestWeakPoint()
{
    Trace(kTracePickWeakPoint);
}

void em0200::UpdateHandPoses()
{
    Trace(kTraceHandPoses);
}

void em0200::UpdateHandImpacts()
{
    Trace(kTraceHandImpacts);
}

void em0200::UpdateGrabOffers()
{
    Trace(kTraceGrabOffers);
}

void em0200::UpdateWeakPointHum()
{
    Trace(kTraceWeakPointHum);
}

void em0200::UpdateHandHum()
{
    Trace(kTraceHandHum);
}

int em0200::CheckWeakPointHit(cGameObj* owner)
{
    static_cast<void>(owner);
    return 0;
}

void em0200::OnChestWeakPointBroken() {}

void em0200::SetCollisionSet(int set)
{
    collisionSet = set;
}

void em0200::SelectBrokenMeshes()
{
    for (int i = 0; i < kMeshControls; ++i)
        if (cMeshCtrl* c = meshControl(i)) {
            c->Select(0);
            c->Apply();
        }
}
