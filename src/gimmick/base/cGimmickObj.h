#pragma once
// The gimmick base: a room object that plays the first motion of its pack
// once when started. Action 0 idle, 1 operating (with the pack's first
// sequence), 2 done; KeepOperating keeps the operation from finishing.
// Classes on it fill in the nine operations.

#include "obj/cRoomObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGimmickObj : public cRoomObj {
public:
    static constexpr std::uint32_t KeepOperating = 0x1;
    enum eAction : int { kActionIdle = 0, kActionOperate = 1, kActionDone = 2 };
    // The motion flags of the start and end poses, passed to the player.
    static constexpr std::uint32_t kPosePlayFlags = 0x10;
    // The step of action 1 a class sets to end the operation at once.
    static constexpr int kStepEnd = 2;

    int Init() override { return GimmickInitModel(); }
    // The time scale from the handle, then the body of the action (none for
    // actions above 2).
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // The room object's Init (which keeps channel 3's scale as the time
    // scale); 0 without a model.
    int GimmickInitModel() { return InitModel(); }
    // A message of an operate body; nothing in this build but the sink.
    static void GimmickDebugPrint(const char* text);

    // The nine appended operations, in order.
    // The first frame of the motion shown; action 0.
    virtual void ResetToStart();
    // The last frame of the motion shown; the action stays.
    virtual void SetToEnd();
    virtual void StartOperate() { SetAction(kModeNormal, kActionOperate, 0, 0); }
    virtual void Signal() {}
    virtual void ExecIdle() {}
    // Step 0 starts the motion with its sequence and goes on with step 1;
    // step 1 plays one frame at the object's time scale and at the end
    // (unless KeepOperating) goes to action 2; step 2 goes to action 2 at
    // once. Every step fires the sequence's events up to the current frame.
    virtual void ExecOperate();
    virtual void ExecDone() {}
    virtual void OnOperateBegin() {}
    virtual void OnOperateEnd() {}
    // The same four under their other names (GimmickNames.h).
    void SetStartPose() { ResetToStart(); }
    void SetEndPose() { SetToEnd(); }
    void OnStartCall() { OnOperateBegin(); }
    void OnEndCall() { OnOperateEnd(); }
    // The appended operations under the motion object's names.
    void ResetMotion() { ResetToStart(); }
    void SetMotionToEnd() { SetToEnd(); }
    void MotionSpareHook() { Signal(); }
    void ActionIdle() { ExecIdle(); }
    void ActionPlay() { ExecOperate(); }
    void ActionDone() { ExecDone(); }
    void OnMotionBegin() { OnOperateBegin(); }
    void OnMotionEnd() { OnOperateEnd(); }

    // The release pattern's steps: the effects this object keys (the
    // persistent ones spared), and a child let go (deactivated, retired,
    // the reference cleared; nothing without one).
    void KillKeyedEffects();
    static void ReleaseChild(cObjRef& child);

    std::uint32_t GimmickFlags = 0;

private:
    // The table entries: the idle and done bodies after a script's motion.
    void RunIdle();
    void RunOperate() { ExecOperate(); }
    void RunDone();

    // The pack's first motion from `start` (the end when negative), one step.
    void ShowMotionAt(float start);
    void EndOperate();
};
