#pragma once
// The carriable gimmick objects gm0189 and gm018a (one class for both ids,
// as the catalogue maps them): enemy weapons the player picks up, strikes
// with (280, 281) and throws (274), so one held type serves the player's
// moves. Least form until the gimmicks exist: the enemy weapon's own
// behaviour; gm018a's cues come from its own bank (cEnemyWeapon::PlaySe).

#include "obj/catalogue/cCatalogueObj.h"
#include "obj/catalogue/cEnemyWeapon.h"

#include <cstdint>

class gm0189 : public cCatalogueObj<cEnemyWeapon> {
public:
    using cCatalogueObj<cEnemyWeapon>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x50189;
    static constexpr std::uint32_t kId18a = 0x5018a;

    bool IsGm018a() const { return objId == kId18a; }
};

// The object as a gm0189 or gm018a, or null.
gm0189* AsGm0189(cObj* object);
