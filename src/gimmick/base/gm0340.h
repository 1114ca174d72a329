#pragma once
// gm0340 and its 44 other ids (gm0340-gm034f, gm0365-gm036f, gm0380-
// gm038f, gm0391, gm0392), and the layer of gm0360 and gm0362: a large
// piece of scenery with one motion set. Its placement variant picks what
// it does: 0 stands still; 20-49 waits until the player comes close along
// its local z, then plays motion (variant - 20) mod 10 ("[gm0340] trigger
// motion N"); 50 stands with "_VOFF02" shown (gm0380). Once triggered it
// shows its "_VOFF" set by its role (the spawn record's first word), and
// role 2 becomes a damaging box. A script may knock it down (it falls for
// 360 frames, then goes) or swap its intact and broken mesh sets.
//
// Actions: 0 nothing, 1 waiting, 2 playing, 3 falling.

#include "gimmick/base/cGimmickObj.h"
#include "hit/cAtHit.h"
#include "obj/cObjRef.h"

#include <cstdint>

class gm0340 : public cGimmickObj {
public:
    enum eAction : int { kActionStill = 0, kActionWait = 1, kActionPlay = 2, kActionFall = 3, kActionCount = 4 };
    static constexpr std::uint32_t kIdGm0347 = 0x50347, kIdGm0348 = 0x50348, kIdGm0362 = 0x50362, kIdGm0380 = 0x50380,
                                   kIdGm0384 = 0x50384, kIdGm0386 = 0x50386, kIdGm0388 = 0x50388, kIdGm038a = 0x5038a,
                                   kIdGm0392 = 0x50392, kIdGm034d = 0x5034d, kIdGm0344 = 0x50344;
    static constexpr int kHeldRoom = 0x300, kHeldFlag = 1677;
    static constexpr int kAttackType = 410;
    // The fall has no end of its own: after this many frames it goes.
    static constexpr float kFallFrames = 360.0f;

    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void PostUpdate() override { UpdateAttackBox(); }
    void Release() override;
    // 0 back to the placement's state; 1, 2, 3 fall modes 0, 1, 2.
    void SetSwitch(int code) override;

    // The seven appended operations, in order.
    virtual void ReleaseChildren();
    virtual void Break();
    virtual void SetInitialState();
    virtual void UpdateNearSet();
    virtual void SetIntact();
    virtual void SetBroken();
    virtual void PlayTriggerEffect();

    void ResetToPlacement();
    void SetMeshSetN(int on);
    void UpdateAttackBox();
    // The trigger distance along local z of the motion number.
    static float TriggerDistance(int motionNumber);
    // The room is not the held one, or its flag is set (read each time).
    static bool MayTrigger();
    // The global switch gm0384 and gm038a also wait for before they
    // trigger (off at start; a room script sets it).
    static void SetTriggerSwitch(int on);
    static int TriggerSwitch();

    D3DXVECTOR4 playerLocal{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 referenceOffset{0.0f, 0.0f, -50.0f, 0.0f};
    float farDistanceSq = 40000.0f;
    std::int32_t motionNumber = 0;
    std::int32_t triggerEnabled = 0;
    float cameraDistanceSq = 0.0f;
    std::int32_t hasVariant = 0;
    std::int32_t shown = 0;
    std::int32_t nearSetShown = 0;
    float fallSpeed = 0.0f;
    std::int32_t fallMode = 0;
    cObjRef children[2];
    cAtHit atHit;
    std::int32_t breakState = 0;
    // 1 while the camera is within twice the far distance.
    std::int32_t batchValue = 0;
    float fallFrames = 0.0f;
    // The motion played by the trigger (-1: none yet; tests and the log).
    std::int32_t playedMotion = -1;

protected:
    // The steps of the frame, for the classes on this one that run their
    // own: the player in the object's space, the triggered set, the camera
    // distance, and the drawing by that distance.
    void UpdatePlayerLocal();
    void ShowTriggeredSet();
    void UpdateCameraDistance();
    void DrawByDistance();

private:
    void ExecWait();
    void ExecPlay();
    void ExecFall();
    void ExecStill() {}
    bool IsStaticShowVariant() const { return objId == kIdGm0380 && variant == 50; }
};
