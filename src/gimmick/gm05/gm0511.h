#pragma once
// gm0511, the carrier gunner: a body on the player's pl0010 motions with
// the em0080 effects that rides a carrier (or stands) and fires walls of
// light bars (et000f) at a player 60 units or more ahead of it, the bar
// pattern drawn by its placement parameter. Killed on the carrier it is
// thrown off like gm0510. Children: a held part on bone 6 and a marker.

#include "gimmick/gm05/EnemyShapedFrame.h"
#include "obj/cObjRef.h"

#include <cstdint>
#include <span>

class et000f;

class gm0511 : public cEnemyShapedFrame {
public:
    gm0511(const ObjClass& cls, std::byte* storage) : cEnemyShapedFrame(cls, storage, kShapedGm0511) {}

    static constexpr std::uint32_t kId = 0x50511;
    static constexpr std::uint32_t kHeldPartId = 0x30201, kMarkerId = 0x60005;
    static constexpr int kHeldBone = 6;
    enum eAction : std::int32_t { kRideAndFire, kStandAndFire, kThrownOff, kBurstDeath, kQuietDeath, kActions };
    static constexpr float kNearest = 60.0f, kRideReach = 150.0f, kStandReach = 200.0f;
    static constexpr float kLookFrames = 30.0f;
    static constexpr float kHomeRange = 100.0f;
    static constexpr float kRoll = 0.034906585f;
    static constexpr int kFireFlag = 6;
    // The shot types; spread adds a random roll.
    static constexpr int kHorizontal = 0, kVertical = 1, kCrossed = 4;
    static constexpr int kSpread = 3;

    struct cBar {
        D3DXVECTOR4 a, b;
    };
    // The bars of a shot type (FireFromCarrier: only 1 and 4 differ from 0).
    static std::span<const cBar> Pattern(int type, bool fromCarrier);
    // The muzzle offset of a shot ahead (x, y, 1) by type.
    static D3DXVECTOR4 Muzzle(int type);
    // The shot type and spread of a placement parameter for the draw r.
    struct cShot {
        int type, spread;
    };
    static cShot ChooseShot(std::uint32_t placement, float r);
    // The roll of a spread shot for the draw n (0-2).
    static float RollOf(int n);
    // The pattern's bars added to the light bar; the number it took.
    static int ArmBar(et000f& bar, int type, bool fromCarrier);

    int Init() override;
    void CreateChildren() override;
    void PreUpdate() override { HitGate(); }
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    void StartPose();
    // Retires the held part and the marker.
    void ReleaseChildren();

    // ---- the action table
    void CheckRide();
    void CheckStand();
    void CheckNone() {}
    void RideAndFire();
    void StandAndFire();
    void ThrownOff();
    void BurstDeath();
    void QuietDeath();
    // The player's centre ahead of the gunner (z in its frame).
    float PlayerDepth();
    void FireAhead(int type, int spread);
    // The bars bound to the carrier's track; nothing without the player, a
    // carrier, or below the track's position 1.
    void FireFromCarrier(int type, int spread);

    cObjRef heldPart, marker;
    float lookTimer = 0.0f;
    std::int32_t recoveryWord = 0;
    // Volleys fired (tests) and the last one's type and bar count.
    std::int32_t volleys = 0;
    std::int32_t lastType = -1;
    std::int32_t lastBars = 0;

private:
    void ShootStep(bool fromCarrier);
    void Fire(bool fromCarrier);
};
