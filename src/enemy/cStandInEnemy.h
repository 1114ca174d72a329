#pragma once
// The common part of the enemy stand-ins until their families exist: full
// hit points at start, defeated once they are gone, and a forced death
// that takes them. Built by its catalogue class, with that class's
// members.

#include "obj/cEnemyObj.h"
#include "obj/catalogue/cCatalogueObj.h"

class cStandInEnemy : public cCatalogueObj<cEnemyObj> {
public:
    using cCatalogueObj<cEnemyObj>::cCatalogueObj;

    static constexpr int kStandInHp = 100;

    int Init() override
    {
        SetHp(kStandInHp, kStandInHp);
        return 1;
    }
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
    void ForceDeath(int value) override
    {
        static_cast<void>(value);
        hp = 0;
    }
};
