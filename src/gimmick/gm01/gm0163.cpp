/*
 * Plays one long motion through three actions, rest, run and end, and fires sounds and rumbles as
 * its frames go by. ActRun compares the frame before and after each motion update with the
 * kRunEvents table and raises past408 and past490, which callers poll through the static
 * functions. Finish jumps straight to the end action from either of the others.
 */
#include "gimmick/gm01/gm0163.h"

#include "esp/EspCallEffect.h"
#include "hit/cHitScr.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjSoundPort.h"

#include <iterator>

namespace {

using MachineActions = ObjActionTable<gm0163, gm0163::kActionCount, eActionGuard::kNoGuard>;
constexpr const char* kMachineMotion = "gm0163.dat\\gm0163_000.mot";
constexpr float kMachineFadeFrames = 20.0f;

} // namespace

// With cue -1 a row is a rumble, otherwise a sound: {13, 1, ...} plays cue 1 at frame 13, {16, -1,
// 0.8, 0.7, 30} runs the motors for 30 frames.
const gm0163::cRunEvent gm0163::kRunEvents[] = {
    {13, 1, 0, 0, 0},          {16, -1, 0.8f, 0.7f, 30},  {29, -1, 0.1f, 0.0f, 600}, {50, 2, 0, 0, 0},
    {60, -1, 0.8f, 0.7f, 20},  {69, -1, 0.1f, 0.0f, 600}, {103, -1, 0.4f, 0.1f, 30}, {107, -1, 0.1f, 0.0f, 600},
    {152, 3, 0, 0, 0},         {155, -1, 0.8f, 0.7f, 20}, {163, -1, 0.1f, 0.0f, 600}, {255, 4, 0, 0, 0},
    {295, -1, 0.3f, 0.1f, 600}};

int gm0163::HasMashMark(cGameObj* bridge)
{
    const gm0163* m = ObjLiveAs<gm0163>(bridge);
    return m != nullptr ? m->IsPast408() : 0;
}

int gm0163::HasEndMark(cGameObj* bridge)
{
    const gm0163* m = ObjLiveAs<gm0163>(bridge);
    return m != nullptr ? m->IsPast490() : 0;
}

void gm0163::SetFallen(cGameObj* bridge)
{
    if (gm0163* m = ObjLiveAs<gm0163>(bridge))
        m->Finish();
}

int gm0163::Init()
{
    if (InitModel() == 0)
        return 0;
    LoadEffectBank(objId, GetName());
    if (cHitScr* hit = CreateCollisionFromPack(0, -1, 1)) {
        hit->ClearFlagsChain(kWalkableFlag);
        SetHitMesh(hit);
    }
    SetHp(kHitPoints, -1);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    past408 = past490 = 0;
    SetAction(kModeNormal, kRest, 0, 0);
    return 1;
}

void gm0163::OnSignal(int value)
{
    if (value == 0)
        SetAction(kModeNormal, kRest, 0, 0);
    else if (value == 1)
        SetAction(kModeNormal, kRun, 0, 0);
    else if (value == 10)
        EspManager::EndByKey(kMachineFadeFrames, 0, this, 0);
}

void gm0163::ActRest()
{
    if (step != 0)
        return;
    // One update after loading poses the model at the motion's start; after that the step guard
    // keeps it still.
    if (PlayMotionFile(kMachineMotion) != 0)
        motion.Update();
    past490 = 0;
    step = 1;
}

void gm0163::ActRun()
{
    if (step == 0) {
        PlayMotionFile(kMachineMotion, 0.0f, 0.0f, kRunSpeed);
        ObjSoundPlaySeOnObject(GetName(), 0, this, -1);
        if (effectBank != 0)
            EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
        past408 = past490 = 0;
        // Frame 0 is never crossed by the table test below, so its sound and rumble are given
        // here.
        PlaySe(0, -1, 0.0f);
        SetPadVibration(0, 0.8f, 0.7f, 20, 0);
        step = 1;
        return;
    }
    const float before = motion.GetFrame();
    const int ended = motion.Update();
    const float now = motion.GetFrame();
    for (const cRunEvent& e : kRunEvents) {
        // Fires rows with before < frame <= now: a step from 12.9 to 13.4 plays cue 1 once, and
        // one long step can fire several rows.
        if (before >= e.frame || now < e.frame)
            continue;
        if (e.cue >= 0)
            PlaySe(e.cue, -1, 0.0f);
        else
            SetPadVibration(0, e.low, e.high, e.frames, 0);
    }
    // The mark doubles as a guard, so the message prints once per run.
    if (now >= static_cast<float>(kMashFrame) && past408 == 0) {
        HwDebugPrint("[gm0163] past 408\n");
        past408 = 1;
    }
    if (now >= static_cast<float>(kEndFrame))
        past490 = 1;
    if (ended != 0)
        SetAction(kModeNormal, kEnd, 0, 0);
}

void gm0163::ActEnd()
{
    if (step != 0)
        return;
    // A negative start plays from the end.
    if (PlayMotionFile(kMachineMotion, 0.0f, -1.0f) != 0)
        motion.Update();
    // Also set here because Finish can reach this action without the run passing frame 490.
    past490 = 1;
    step = 1;
}

void gm0163::Update()
{
    static constexpr MachineActions::Handler kTable[kActionCount] = {&gm0163::ActRest, &gm0163::ActRun,
                                                                     &gm0163::ActEnd};
    timeScale = timeScaleHandle.GetScale();
    MachineActions::RunEntry(*this, kTable);
}
