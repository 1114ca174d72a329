#pragma once
// A stage object that plays the one motion of its pack once when started:
// action 0 idle, 1 playing (with the pack's sequence), 2 done. Bit 0 of its
// flag word keeps the play from finishing. Classes on it fill in the hooks.

#include "obj/cRoomObj.h"

#include <cstdint>

class cRoomMotionObj : public cRoomObj {
public:
    static constexpr std::uint32_t kHoldPlay = 0x1;
    enum eAction : int { kActionIdle = 0, kActionPlay = 1, kActionDone = 2 };
    static constexpr std::uint32_t kResetPlayFlags = 0x10;

    // The stage loader (which binds time-scale channel 3).
    int Init() override { return InitModel(); }
    // The time scale from the handle, then the step of the current action.
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // The appended operations.
    // The motion's first frame shown, action 0.
    virtual void ResetMotion();
    // The motion's end pose shown; the action stays.
    virtual void SetMotionToEnd();
    virtual void StartMotion() { SetAction(kModeNormal, kActionPlay, 0, 0); }
    virtual void MotionSpareHook() {}
    virtual void ActionIdle() {}
    // Step 0 starts the motion with its sequence; every step plays one
    // frame at the object's time scale; an ended motion (unless held) goes
    // to action 2. The sequence's events fire up to the current frame.
    virtual void ActionPlay();
    virtual void ActionDone() {}
    virtual void OnMotionBegin() {}
    virtual void OnMotionEnd() {}

    std::uint32_t motionFlags = 0;

private:
    // The pack's motion from `start` (the end when negative), one step.
    void ShowMotionAt(float start);
};
