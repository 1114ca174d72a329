#pragma once
// The hit spot of room 0x200 (et0204): three damage capsules at a fixed
// place; an attack on them gives sparks (core effect 151) at most once in
// 60 frames, and each heavy hit of the player a hit stop.

#include "obj/cGameObj.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class cDmgWk;

class et0204 : public cCatalogueObj<cGameObj> {
public:
    using cCatalogueObj<cGameObj>::cCatalogueObj;

    static constexpr std::uint32_t kId = 0x60204;
    static constexpr int kVolumes = 3;
    static constexpr int kSparkEffect = 151;
    static constexpr float kSparkCooldown = 60.0f;

    int Init() override;
    void PreUpdate() override { CheckHits(); }
    void Update() override;
    void PostUpdate() override { UpdateMatrices(); }

    void CheckHits();
    // Attack types 0-10, 256-269, 271-285, 289-292 and 324-326.
    static bool IsLightAttack(int type);
    cDmgWk* Volume(int n) const;

    float sparkCooldown = 0.0f;
    std::int32_t sparks = 0;
    std::int32_t hitStops = 0;
};
