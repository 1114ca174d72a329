#pragma once
// gm0510, the carrier rifleman: a soldier on the em0000 motions that rides
// a carrier (or stands), fires aimed shots at a player ahead of it, and is
// thrown off and bursts into flame when killed or knocked off. Children:
// the em000e bank holder, the rifle on bone 17, a held weapon on bone 8 and
// a ground marker.

#include "gimmick/gm05/EnemyShapedFrame.h"
#include "obj/cObjRef.h"

#include <cstdint>

class gm0510 : public cEnemyShapedFrame {
public:
    gm0510(const ObjClass& cls, std::byte* storage) : cEnemyShapedFrame(cls, storage, kShapedGm0510) {}

    static constexpr std::uint32_t kId = 0x50510;
    static constexpr std::uint32_t kHolderId = 0x2000e, kRifleId = 0x30103, kHeldId = 0x30200;
    static constexpr std::uint32_t kMarkerId = 0x60005, kShotId = 0x60002;
    static constexpr int kRifleBone = 17, kHeldBone = 8, kMuzzleBone = 6;
    enum eAction : std::int32_t { kRideAndFire, kCollapse, kThrownOff, kBurstDeath, kQuietDeath, kActions };
    static constexpr float kFireRangeSq = 22500.0f;
    static constexpr float kFireCone = 0.2617994f;
    static constexpr float kHoldFrames = 121.0f;
    static constexpr float kHomeRange = 10000000.0f;
    // Flag A of the firing motion's sequence at the shot.
    static constexpr int kShotFlag = 4;

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { HitGate(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void Disable() override;
    void Enable() override;
    void SetMeshFloatPair(float a, float b) override;
    void SetSortKeyForced(std::uint32_t v) override;
    void SetFreeze(float frames) override;

    // The carrier it rides from now on (null: ignored); the riding scale.
    void AttachToCarrier(cGameObj* carrier) override;
    // Retires the children (the holder stays with keepHolder).
    void ReleaseChildren(int keepHolder);

    bool IsGuardedHit(const HitInfo& hit) override;
    int TakesAtOnce(const HitInfo& hit) override;

    // ---- the action table
    void CheckFire();
    void CheckLanding();
    void CheckNone() {}
    void RideAndFire();
    void Collapse();
    void ThrownOff();
    void BurstDeath();
    void QuietDeath();
    // An aimed et0002 at the player from bone 6; nothing without either.
    void FireAtPlayer();

    cObjRef holder, rifle, heldWeapon, marker;
    std::int32_t shotPending = 0;
    float fireCooldown = 0.0f;
    // Shots fired (tests).
    std::int32_t shotsFired = 0;
    // The enemy's shot word: raised while the firing motion runs.
    std::int32_t shotWord = 0;
};
