#pragma once
// The object the player picks up and throws: action 0 rests, 1 is held
// (it faces away from the player and moves with it; without the player it
// bursts), 2 flies with an attack volume (type 269, power 300, radius 3)
// for at most 150 frames, 3 bursts 30 frames later (effect 23 of the core
// bank, a noise marker of radius 30 for 2 frames, an attack of radius 6).
// Actions outside 0-3 are clamped. It may be taken when the player stands
// upright with it, level within 0.2 and within 3.5 across.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cGameObj.h"

#include <cstdint>

class cAtHit;

class gm7f05 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x57f05;
    static constexpr int kAttackType = 269, kAttackPower = 300;
    static constexpr float kFlightRadius = 3.0f, kBurstRadius = 6.0f;
    static constexpr float kFlightFrames = 150.0f, kBurstDelay = 30.0f;
    // The burst's noise marker (the key of loud spots, as gunfire's).
    static constexpr std::uint32_t kBurstMarkerKey = 2;
    static constexpr float kBurstMarkerRadius = 30.0f, kBurstMarkerFrames = 2.0f;
    static constexpr float kTakeReach = 3.5f, kTakeHeight = 0.2f, kTakeUp = 0.9f;
    enum eAction : std::int32_t { kRest, kHeld, kThrown, kBurst, kActionCount };

    int Init() override;
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    // Whether a player at that place with that up axis may take it.
    int CanBeTakenBy(const D3DXVECTOR4& position, const D3DXVECTOR3& up) const;
    int CanBeCaught() override;

    void ExecRest() {}
    void ExecHeld();
    void ExecThrown();
    void ExecBurst();
    cAtHit* Attack() const;

    float timer = 0.0f;
    D3DXVECTOR4 previousPlayer{0.0f, 0.0f, 0.0f, 1.0f};
};
