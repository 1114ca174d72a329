#pragma once
// A fixed damage zone with a sound: a box 100 units deep below its placed
// point hurts the player every frame.

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/cRoomObj.h"

#include <cstdint>

class cAtHit;

class gm0403 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50403;
    static constexpr int kAttackType = 372, kAttackPower = 50;

    int Init() override;
    void Update() override;

    cAtHit* Attack() const;

    float placedHeight = 0.0f;
    cHitScr* collisionMesh = nullptr;
};
