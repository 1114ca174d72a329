/*
 * Runs a three-state player for the motion in the object's pack. Update takes the time scale and
 * dispatches on the action; ActionPlay starts the motion, advances it and moves on to done when it
 * ends. The reset and end-pose calls share ShowMotionAt, which poses the model without entering
 * the play action.
 */
#include "obj/catalogue/cRoomMotionObj.h"

#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "model/cSeqPlayer.h"
#include "obj/cObjSeqEvents.h"

namespace {

MotFile PackMotion(const cDatPack& pack)
{
    const int i = pack.IndexByExt("mot", 0);
    return i < 0 ? MotFile() : MotFile::Make(pack.GetData(i), pack.GetSize(i));
}

} // namespace

void cRoomMotionObj::Update()
{
    timeScale = timeScaleHandle.GetScale();
    switch (action) {
    case kActionIdle:
        StepScriptMotion();
        ActionIdle();
        break;
    case kActionPlay:
        ActionPlay();
        break;
    case kActionDone:
        StepScriptMotion();
        ActionDone();
        break;
    default:
        break;
    }
}

void cRoomMotionObj::ShowMotionAt(float start)
{
    const MotFile mot = PackMotion(ownPack);
    if (!mot)
        return;
    scriptMotion = 0;
    // A negative start becomes the frame count, so a 60-frame motion is posed at 60.
    motion.Play(mot, 0.0f, start < 0.0f ? static_cast<float>(MotFrameCount(mot)) : start, 1.0f, kResetPlayFlags, 0);
    motion.Update();
}

void cRoomMotionObj::ResetMotion()
{
    ShowMotionAt(0.0f);
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

void cRoomMotionObj::SetMotionToEnd()
{
    ShowMotionAt(-1.0f);
}

void cRoomMotionObj::ActionPlay()
{
    if (step == 0) {
        scriptMotion = 0;
        OnMotionBegin();
        const MotFile mot = PackMotion(ownPack);
        const int s = ownPack.IndexByExt("seq", 0);
        if (mot) {
            motion.PlaySeq(mot, s < 0 ? nullptr : ownPack.GetData(s), s < 0 ? 0 : ownPack.GetSize(s), 0.0f, 0.0f, 1.0f,
                           0, 0);
            step = 1;
        }
    }
    if (step == 0 || step == 1) {
        motion.SetSpeed(timeScale);
        const int ended = motion.Update();
        if (ended != 0 && (motionFlags & kHoldPlay) == 0) {
            // The action changes before the hook runs, so an action that OnMotionEnd sets itself
            // is the one that stands.
            SetAction(kModeNormal, kActionDone, 2, 0);
            OnMotionEnd();
        }
    }
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}
