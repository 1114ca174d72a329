#pragma once
// The gauge mote (et0018): a weapon of the wp0129 family sends one every 10
// frames while the player is near. It takes 20 of the player's magic gauge
// as it starts, leaves a random bone of the player, drifts, speeds toward
// a point beyond the weapon's bone 1 and is absorbed there, carrying the
// weapon bank's effect 1.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class et0018 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60018;
    static constexpr std::uint32_t kBank = 0x30129;
    static constexpr float kGaugeTaken = 20.0f;
    static constexpr int kTrail = 8;
    static constexpr float kLimitFrames = 90.0f;
    enum eAction : std::int32_t { kActApproach = 0, kActAbsorb = 1, kActEnd = 2 };

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Stores a non-null source; returns this mote.
    et0018* SetSource(cObj* source);
    // The source while it stands (retired: null).
    cGameObj* Source() const;

    void Approach();
    void Absorb();
    void End();

    D3DXVECTOR4 moteVelocity{0.0f, 0.0f, 0.0f, 0.0f};
    D3DXVECTOR3 trail[kTrail]{};
    float trailClock = 0.0f;
    float actionTimer = 0.0f;

private:
    cObjRef moteSource;
};
