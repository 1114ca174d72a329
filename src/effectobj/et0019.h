#pragma once
// A follower marker (et0019): an invisible holder of the player-bank effect
// 94 at its owner's root bone, snapping to an orbit point over the owner
// when asked (the action parameter). Only the factory table makes it;
// without an owner it shows the effect where it was made and never moves.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cObjRef.h"

#include <cstdint>

class et0019 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60019;
    static constexpr std::uint32_t kBank = 0x10000;
    static constexpr int kEffect = 94;
    static constexpr int kTrail = 4;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override;
    void Release() override;

    // Stores a non-null owner.
    void SetOwner(cObj* object);
    void Follow();

    float orbitYaw = 0.0f, bobPhase = 0.0f, ripplePhase = 0.0f;
    // Newest first.
    D3DXVECTOR3 trail[kTrail]{};

private:
    cObjRef owner;
};
