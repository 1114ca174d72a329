#pragma once
// Two chase pieces of stage area 1. The rising level gm0157: unseen, with a
// looping effect, it rises along its own up axis once started and kills
// the player at once whose feet come within 1.5 above it. The run obstacle
// gm0158: an attack box that strikes what touches it and goes with that
// strike, and that removes itself once the player has run 300 past it.

#include "gimmick/gm00/gm00Bank.h"
#include "obj/cGameObj.h"
#include "obj/catalogue/ObjClass.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class gm0157 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50157;
    static constexpr float kKillHeight = 1.5f, kFinishFrames = 60.0f;
    static constexpr float kRiseFast = 0.16f, kRiseNormal = 0.08f, kRiseSlow = 0.008f;
    static constexpr int kTimeChannel = 3;

    int Init() override;
    void PreUpdate() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void Release() override;

    void Start();
    void SetRiseFast() { riseSpeed = kRiseFast; }
    void SetRiseNormal() { riseSpeed = kRiseNormal; }
    void SetRiseSlow() { riseSpeed = kRiseSlow; }
    void SetRiseStop() { riseSpeed = 0.0f; }
    void Finish();

    cOwnEffectBank bank;
    std::uint32_t active = 0;
    std::uint32_t done = 0;
    float retireCountdown = 0.0f;
    float riseSpeed = 0.0f;
};

class gm0158 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50158;
    static constexpr int kStrikeType = 393, kStrikePower = 200;
    static constexpr float kPassedFar = 300.0f, kPassedNear = 100.0f, kNearSound = -10.0f;
    static constexpr std::uint32_t kChaseWord = 2, kChaseBit = 0x2000000;
    static constexpr int kHitSound = 32, kNearingSound = 33;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // The variant's box: half extents and the raise above the origin.
    static void BoxOf(int variant, D3DXVECTOR4* half, float* raise);

    cAtHit* Strike(int n) const { return strikes_.Get(*this, n); }

    std::uint32_t finished = 0;
    D3DXMATRIX boxMatrix;
    std::uint32_t soundPlayed = 0;

private:
    void Spend(bool retire);
    cObjMemberCache<cAtHit, ObjMem::AtHit, 2> strikes_;
};
