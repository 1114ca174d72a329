/*
 * Loads the held props' models, plays the motion file chosen by a type number and steps it each
 * frame while the pause bit is clear. Motion changes go through PlayHeld, which keeps motionType
 * and motionFinished in step with the motion that plays. es0022 and es0050 are driven by direct
 * SetState calls, whose last values stay in two file-level records; es0024 takes queued commands
 * at the head of its Update.
 */
#include "prop/scene/HeldSceneProps.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/AttachFollow.h"
#include "file/FileRegistry.h"
#include "obj/ObjEffectPort.h"
#include "obj/cBankHolderObj.h"
#include "prop/scene/cScenePropObj.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kHeldPropPauseWord = 6, kHeldPropPauseBit = 0x20000000;
constexpr int kHeldPropChannel = 2;

bool HeldPaused()
{
    return GameFlags::Test(kHeldPropPauseWord, kHeldPropPauseBit);
}

cFigurePropState gLast22, gLast50;

// Logs only when the prop or the number differs from the last record, yet rewrites the record
// every time. The initial state of -1 with a null prop makes the first call for a real prop log.
void Record(cFigurePropState& r, const char* tag, cObj* prop, int n, const char* motion, float blend)
{
    if (r.prop != prop || r.state != n)
        HwDebugPrint("[%s] state %d: %s\n", tag, n, motion);
    r = cFigurePropState{prop, n, motion, blend};
}

} // namespace

int cHeldSceneProp::InitHeld(const char* tag)
{
    char wmb[32], wtb[32];
    std::snprintf(wmb, sizeof wmb, "%s.dat\\%s.wmb", tag, tag);
    std::snprintf(wtb, sizeof wtb, "%s.dat\\%s.wtb", tag, tag);
    // A failed load returns before the sound bank and channel are touched. Tag "es0022" gives
    // "es0022.dat\es0022.wmb".
    if (LoadMotionModelFiles(*this, wmb, wtb) == 0) {
        HwDebugPrint("[%s] model %s does not load\n", tag, wmb);
        return 0;
    }
    LoadSoundBank();
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(kHeldPropChannel);
    SetMeshFlag10(1);
    motionFinished = 0;
    motionType = 0;
    return 1;
}

void cHeldSceneProp::PlayHeld(int type, const char* motion, float blend)
{
    PlayMotionFile(motion, blend);
    motionType = type;
    // Cleared so that the end of the previous motion is not taken for the end of this one.
    motionFinished = 0;
}

void cHeldSceneProp::Update()
{
    if (HeldPaused())
        return;
    ScenePropSteps::Refresh(*this);
    motionFinished = motion.Update();
}

void cHeldSceneProp::PostUpdate()
{
    if (HeldPaused())
        return;
    UpdateAttach();
    UpdateMatrices();
    FollowAttachParent(*this, false);
}

// ---- es0022

const char* es0022::StateMotion(int n)
{
    switch (n) {
    case 1: return "es0022.dat\\es0022_001.mot";
    case 2: return "es0022.dat\\es0022_002.mot";
    case 3: return "es0022.dat\\es0022_003.mot";
    case 4: return "es0022.dat\\es0022_004.mot";
    default: return "es0022.dat\\es0022_000.mot";
    }
}

void es0022::PlayMotion(int type)
{
    PlayHeld(type, StateMotion(type), StateBlend(type));
}

void es0022::SetState(cObj* prop, int n)
{
    if (prop == nullptr)
        return;
    // Recorded before the cast, so a prop of another class still leaves a record, though nothing
    // plays. State 7, for example, is recorded as 7 with the "_000" motion and blend 0.
    Record(gLast22, "es0022", prop, n, StateMotion(n), StateBlend(n));
    if (auto* p = dynamic_cast<es0022*>(prop))
        p->PlayMotion(n);
}

cFigurePropState& es0022::Last()
{
    return gLast22;
}

// ---- es0050

void es0050::SetState(cObj* prop, int n)
{
    if (prop == nullptr)
        return;
    Record(gLast50, "es0050", prop, n, kMotion, 0.0f);
    if (auto* p = dynamic_cast<es0050*>(prop))
        p->PlayMotion(n);
}

cFigurePropState& es0050::Last()
{
    return gLast50;
}

// ---- es0024

int es0024::Init()
{
    if (InitHeld("es0024") == 0)
        return 0;
    std::uint32_t size = 0;
    // A pack without the effect file does not fail Init; bankRegistered then stays 0 and Release
    // has no bank to give back.
    if (const void* eff = FindFile("es0024.dat\\es0024.eff", &size)) {
        ObjRegisterEffectBank(kId, "es0024", eff, size);
        bankRegistered = 1;
    }
    effectStarted = 0;
    return 1;
}

void es0024::StartEffectOnce()
{
    if (effectStarted != 0)
        return;
    ObjCallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
    effectStarted = 1;
}

void es0024::PlayMotion(int type)
{
    const char* motion = type == 1   ? "es0024.dat\\es0024_002.mot"
                         : type == 2 ? "es0024.dat\\es0024_003.mot"
                         : type == 3 ? "es0024.dat\\es0024_004.mot"
                                     : "es0024.dat\\es0024_001.mot";
    PlayHeld(type, motion, 0.0f);
    StartEffectOnce();
}

// A state of -1 or 4 changes nothing, not even stateChanges. Repeating the current state counts as
// a change and plays its motion again.
void es0024::ApplyCommand(std::int32_t command, std::int32_t value)
{
    if (command == kSetDisplay) {
        display = value != 0 ? 1 : 0;
    } else if (command == kSetState && value >= 0 && value < kStates) {
        state = value;
        ++stateChanges;
        PlayMotion(value);
    }
}

void es0024::Update()
{
    // Drained before the pause test, so commands take effect during a pause; a motion started then
    // is first stepped once the pause ends.
    ObjCommandQueue::DrainInto(*this);
    if (HeldPaused())
        return;
    // The flag read here comes from the last step. A state 3 just drained has cleared it, so that
    // motion is not cut short. Only motionType falls back to 0: the state field keeps 3.
    if (motionFinished != 0 && motionType == 3)
        PlayMotion(0);
    cHeldSceneProp::Update();
}

void es0024::Release()
{
    cGameObj::Release();
    if (bankRegistered != 0) {
        bankRegistered = 0;
        ObjReleaseEffectBank(kId, 0);
    }
}
