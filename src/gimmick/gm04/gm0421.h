#pragma once
// The sunken hull's swinging arm (room 0x400): its hook bone 30 swings
// (period 1800 frames, a cue at each zero crossing while the room allows
// it) and carries what is hung on it; the script raises it (300 frames),
// then it holds and slowly tilts over 28800 frames. Its collision piece
// gm0422 follows bone 30 and runs after it.
//
// Actions: 0 swing, 1 raise, 2 raised, 3 hold.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class gm0421 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50421, kIdGm0422 = 0x50422;
    enum eAction : std::int32_t { kActionSwing, kActionRaise, kActionRaised, kActionHold, kActionCount };
    static constexpr int kHookBone = 30;
    static constexpr float kSwingStep = 0.4f;
    static constexpr float kRaisedTurn = 3.1415927f, kRaisedY = 5.0f, kRaisedTilt = -0.05235988f;
    static constexpr float kHeldTilt = -0.34906584f, kHeldY = 10.0f;
    static constexpr int kRaiseFrames = 300;
    static constexpr float kHoldFrames = 28800.0f;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override;
    void Update() override { cObj::Update(); }
    void PostUpdate() override {}
    void Release() override;

    void StartRaise();
    void ForceRaised() { SetAction(kModeNormal, kActionRaised, 0, 0); }
    int IsRaised() const { return action == kActionRaised || action == kActionHold ? 1 : 0; }
    // Hangs the object on bone 30 unless something hangs already.
    void Hang(cObj* object);
    void ClearLinks() { hung.Clear(); }

    // The swing step: the angle after one more frame, within [-360, 360].
    static float NextSwingAngle(float angle);
    // The swing crossed 0 between the two angles.
    static bool CrossedZero(float previous, float angle)
    {
        return (previous < 0.0f && angle >= 0.0f) || (previous > 0.0f && angle <= 0.0f);
    }

    cObjRef hung;
    cObjRef child;
    // Written by the room's script: the hook back at its rest.
    std::int32_t resetRequest = 0;
    D3DXVECTOR4 savedHook{0.0f, 0.0f, 0.0f, 1.0f};
    float angle = 0.0f;
    float previousAngle = 0.0f;
    float counter = 0.0f;
    float rates[3] = {0.0f, 0.0f, 0.0f};
    // Swing cues played (tests).
    std::int32_t swingCues = 0;

private:
    void StartIfNot(int a);
    void ExecSwing();
    void ExecRaise();
    void ExecRaised();
    void ExecHold();
};
