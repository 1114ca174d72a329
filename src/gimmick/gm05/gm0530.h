#pragma once
// gm0530, room r520's falling car: commanded, it falls faster each frame,
// shaking, with its attack on, and lands at y 450.5: by its placement
// variant it switches the room's collision and display groups, plays the
// room's cues and effects, then holds 120 frames and turns its attack off.
//
// Threads: the room's changes are posted through R520Hooks and applied at
// the room's next Update.

#include "gimmick/base/cGimmickObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;
class cObjHit;

class gm0530 : public cCatalogueObj<cGimmickObj> {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50530, kObjectId = kId;
    static constexpr float kFloorY = 450.5f;
    static constexpr float kStartSpeed = 0.1f, kAccel = 0.01f;
    static constexpr int kLandedFrames = 120;
    static constexpr int kAttackType = 395, kAttackPower = 400;
    enum : std::int32_t { kWait = 0, kFall = 1, kLanded = 2, kDone = 3, kActionCount = 4 };
    // Ours: the scene switch the object hit (flag 0x2) follows, a bit of
    // GameFlags::TestBit (clear: the object hit off).
    static constexpr int kObjectHitSwitchBit = 120;

    int Init() override;
    void Update() override;
    void PostUpdate() override;
    // 0 waits, 1 starts the fall.
    void SetSwitch(int value) override;

    void Land();
    void SetLanded() { SetAction(kModeNormal, kLanded, 0, 0); }
    bool IsLanded() const { return IsAction(kModeNormal, kLanded); }
    bool IsFalling() const { return IsAction(kModeNormal, kFall); }

    void ExecWait() {}
    void ExecFall();
    void ExecLanded();
    void ExecDone() override {}
    void ExecDoneStep() {}

    cAtHit* Attack() const;
    cObjHit* Body() const;
    void BuildAttack();

    // The room's first names (room r520's script).
    static int IsInAction1(const cObj* car);
    static int IsInAction2(const cObj* car);
    // The landing at the floor (the room's restore of a landed car).
    static void Arrive(cObj* car);

    float fallSpeed = 0.0f;
    std::uint32_t attackOn = 0;
    std::int32_t waitCounter = 0;
};
