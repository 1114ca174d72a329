#pragma once
// The copies of the player's weapons that enemy em0080 carries on its bone
// 12: wp0180 replays motions of the code-2 weapon (wp0009) and wp0182 of
// the code-3 weapon (wp000b) from their own packs.

#include "obj/catalogue/cCatalogueObj.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdint>

class wp0180 : public cCatalogueObj<cPlayerWeapon> {
public:
    using cCatalogueObj<cPlayerWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 8;
    static constexpr int kLayer = 8, kSortKey = 8;

    int Init() override;
    void PreUpdate() override {}
    void SetMotion(int code) override;

protected:
    // The enemy's copy runs on its own time scale.
    bool TakesPlayerSpeed() const override { return false; }
};

class wp0182 : public cCatalogueObj<cPlayerWeapon> {
public:
    using cCatalogueObj<cPlayerWeapon>::cCatalogueObj;

    static constexpr int kMotionCodes = 9;

    int Init() override;
    void CreateChildren() override {}
    void PreUpdate() override {}
    // The motion's end is kept in workI; no code, no sequence events.
    void Update() override;
    void Release() override { cGameObj::Release(); }
    void SetMotion(int code) override;
};
