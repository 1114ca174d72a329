#pragma once
// The player-steered missile es010c of em0500's paired action: the player
// steers it with the stick (pitch and yaw rates, never above 0.05 degrees
// a frame) toward the target's weak point (bone 6), which it must reach
// head-on; hazards (et0003, variants 51-53) fly at it on the way. The
// outcome goes to the player through its command queue (1 hit, 2 failure),
// which it takes as its next update starts. Without a target or a player it
// flies on, steerable, with no hit or failure test and no hazards.
//
// The creator names the target through the queue (SetOwner); a null owner
// clears it. Target and hazard are held as object references; the hazard's
// end is asked through its queue.

#include "obj/cGameObj.h"
#include "obj/cObjRef.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cCamera;

class es010c : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0xb010c;
    static constexpr std::uint32_t kHazardId = 0x60003;
    // Its target: the value is the target's serial (0: none).
    static constexpr std::int32_t kSetOwner = 0x7e83;
    enum eStep : std::int32_t { kLaunch = 0, kFlight, kHit, kSlowDown, kFail, kFailFlight, kDone };
    static constexpr float kCentred = 90000.0f; // 300 squared
    static constexpr float kRateStep = 0.00017453292f, kRateMax = 0.0008726646f, kRateDecay = 0.8f;
    static constexpr float kPitchLimit = 1.4835298f;
    static constexpr float kCruise = 0.03f;
    static constexpr int kWeakBone = 6;
    static constexpr float kNoHazards = 144.0f, kWarn = 225.0f;
    static constexpr float kHazardCooldown = 60.0f, kNoMoreHazards = 1.0e8f;
    static constexpr int kCameraMode = 68;

    // A hazard's quad in its own frame (z 0): triangles (P0, P1, P2) and
    // (P0, P2, P3).
    struct HazardShape {
        std::int32_t variant;
        float points[4][2];
    };
    static const HazardShape HazardShapeTable[3];
    static const HazardShape& ShapeOf(std::int32_t variant);

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    static void SetOwner(cObj* prop, const cObj* owner);

    void UpdateFlight();
    void UpdateHazard();
    bool HazardHitsMissile();
    bool TouchesTargetBody();
    bool IsNearTargetBone(cGameObj& target, int bone, float below);
    // A point in the missile's frame (x right, y up, z ahead).
    D3DXVECTOR3 ToLocal(const D3DXVECTOR4& world);
    D3DXVECTOR4 FromLocal(const D3DXVECTOR3& local);
    // The stick as the input record gives it (the second source times 100
    // while the first reads 0, 0).
    static void ReadStick(float* x, float* y);

    cObjRef target;
    cObjRef hazard;
    float hazardCooldown = kHazardCooldown;
    std::int32_t warned = 0;
    std::int32_t hazardCounter = 0;
    float countdown[3] = {};
    float pitchRate = 0.0f;
    float yawRate = 0.0f;
    float speed = 0.0f;
    std::int32_t bankRegistered = 0;
    // The outcome last sent to the player (0 none).
    std::int32_t resultSent = 0;

private:
    cGameObj* Target();
    // Camera mode 68, looking through the missile.
    void FollowWithCamera(cCamera& camera);
    void Advance(float distance);
    void TurnBody(float angle);
    void SendResult(int result);
    void ReleaseHazard();
};
