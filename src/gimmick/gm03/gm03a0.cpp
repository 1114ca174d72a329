/*
 * Update runs the handler of the current action, then refreshes the matrices. Numbered commands
 * arrive through OnEventCommand, and 0 selects the play action. Its steps start the motion,
 * advance it each frame and leave it alone once it reports its end, so the final pose holds until
 * the action is set again.
 */
#include "gimmick/gm03/gm03a0.h"

#include "gimmick/base/GimmickPackCollision.h"
#include "gimmick/base/GimmickPackMotion.h"
#include "obj/ObjActionTable.h"
#include "sound/SoundApi.h"

namespace {

using PlayActions = ObjActionTable<gm03a0, gm03a0::kActionCount, eActionGuard::kNoGuard>;

} // namespace

int gm03a0::Init()
{
    if (InitModelWithCollisionOff(*this) == 0)
        return 0;
    return 1;
}

void gm03a0::Update()
{
    // The entries follow the order of eAction; a new action needs its handler at the same place.
    static constexpr PlayActions::Handler kTable[kActionCount] = {&gm03a0::ExecIdle, &gm03a0::ExecPlay};
    timeScale = timeScaleHandle.GetScale();
    PlayActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm03a0::ExecIdle()
{
    if (step == 0) {
        counter = 0;
        step = 1;
    }
}

void gm03a0::ExecPlay()
{
    switch (step) {
    case kStepStart:
        counter = 0;
        if (const MotFile m = OwnPackMotion(ownPack, 0))
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        step = kStepRun;
        break;
    case kStepWait:
        step = kStepRun;
        break;
    case kStepRun:
        if (motion.Update() != 0)
            step = kStepEnd;
        break;
    default:
        break;
    }
}

// The action stays kPlay after the motion has ended, so another command 0 does not replay it.
// ForcePlay skips this test.
void gm03a0::StartPlay()
{
    if (action != kPlay)
        ForcePlay();
}

void gm03a0::OnEventCommand(int command)
{
    switch (command) {
    case 0: StartPlay(); break;
    case 1: Activate(); break;
    case 2: Deactivate(); break;
    case 10: PlayCue1(); break;
    case 11: PlayCue2(); break;
    default: break;
    }
}

void gm03a0::PlayCue1()
{
    SoundPlaySe(GetName(), 1);
}

void gm03a0::PlayCue1Fading(float frames)
{
    PlayCue1();
    SoundFadeCue(GetName(), 1, 0.0f, frames, 1.0f);
}

void gm03a0::PlayCue2()
{
    SoundPlaySe(GetName(), 2);
}
