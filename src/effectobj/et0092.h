#pragma once
// The falling crusher (et0092): a room object that state command 1 drops
// (action 1), carrying a large attack box as it falls; command 0 rests it.

#include "obj/cRoomObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cAtHit;

class et0092 : public cCatalogueObj<cRoomObj> {
public:
    using cCatalogueObj<cRoomObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60092;
    static constexpr int kAttackType = 385, kPower = 100;

    int Init() override;
    void PreUpdate() override {}
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }
    void OnCommand(int value) override;

    void Fall();
    cAtHit* Attack() const;

    float motionSpeed = 1.0f;
};
