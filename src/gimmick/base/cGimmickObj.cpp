/*
 * Runs an object through idle, operate and done, where operating means playing the first motion of
 * its own pack. Update refreshes the time scale and dispatches on the action number; the idle and
 * done entries step a script's motion before their hook, while the operate body drives the motion
 * itself and hands over to done when it ends. The start and end poses use the same motion player,
 * so showing a pose replaces whatever it was playing.
 */
#include "gimmick/base/cGimmickObj.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "model/cSeqPlayer.h"
#include "obj/ObjActionTable.h"
#include "obj/cObjSeqEvents.h"

namespace {

// Actions 0-2; any other number runs nothing.
using GimmickActions = ObjActionTable<cGimmickObj, 3, eActionGuard::kNoGuard>;

MotFile PackMotion(const cDatPack& pack)
{
    const int i = pack.IndexByExt("mot", 0);
    // A negative index means the pack has no motion; the empty MotFile then tests false, which
    // callers check before playing.
    return i < 0 ? MotFile() : MotFile::Make(pack.GetData(i), pack.GetSize(i));
}

} // namespace

void cGimmickObj::GimmickDebugPrint(const char* text)
{
    HwDebugPrint("%s\n", text);
}

void cGimmickObj::Update()
{
    static constexpr GimmickActions::Handler kTable[GimmickActions::kCount] = {
        &cGimmickObj::RunIdle, &cGimmickObj::RunOperate, &cGimmickObj::RunDone};
    timeScale = timeScaleHandle.GetScale();
    GimmickActions::RunEntry(*this, kTable);
}

void cGimmickObj::RunIdle()
{
    StepScriptMotion();
    ExecIdle();
}

void cGimmickObj::RunDone()
{
    StepScriptMotion();
    ExecDone();
}

void cGimmickObj::KillKeyedEffects()
{
    EspManager::KillByKey(0, this, 0);
}

void cGimmickObj::ReleaseChild(cObjRef& child)
{
    if (cObj* o = child.Get()) {
        o->Deactivate();
        o->Retire();
    }
    child.Clear();
}

void cGimmickObj::ShowMotionAt(float start)
{
    const MotFile mot = PackMotion(ownPack);
    if (!mot)
        return;
    scriptMotion = 0;
    // A negative start stands for the frame count: SetToEnd's -1 on a 60-frame motion starts at
    // 60.
    motion.Play(mot, 0.0f, start < 0.0f ? static_cast<float>(MotFrameCount(mot)) : start, 1.0f, kPosePlayFlags, 0);
    motion.Update();
}

void cGimmickObj::ResetToStart()
{
    ShowMotionAt(0.0f);
    SetAction(kModeNormal, kActionIdle, 0, 0);
}

void cGimmickObj::SetToEnd()
{
    ShowMotionAt(-1.0f);
}

void cGimmickObj::EndOperate()
{
    // The action changes before the hook runs, so an OnOperateEnd that sets another action has the
    // last word.
    SetAction(kModeNormal, kActionDone, 0, 0);
    OnOperateEnd();
}

void cGimmickObj::ExecOperate()
{
    if (step == 0) {
        scriptMotion = 0;
        OnOperateBegin();
        const MotFile mot = PackMotion(ownPack);
        const int s = ownPack.IndexByExt("seq", 0);
        if (mot) {
            motion.PlaySeq(mot, s < 0 ? nullptr : ownPack.GetData(s), s < 0 ? 0 : ownPack.GetSize(s), 0.0f, 0.0f, 1.0f,
                           0, 0);
            step = 1;
        }
    }
    // Without a motion step 0 runs on as step 1 (the motion reports its
    // end at once): the operation ends in the frame it starts, or with
    // KeepOperating stays in step 0 and begins again next frame.
    if (step == 0 || step == 1) {
        // Set again each frame because Update may have read a new scale.
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0 && (GimmickFlags & KeepOperating) == 0)
            EndOperate();
    } else if (step == kStepEnd) {
        EndOperate();
    }
    // Reached after EndOperate too, so the events of the final step still fire.
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}
