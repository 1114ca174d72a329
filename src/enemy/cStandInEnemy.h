#pragma once
// The common part of the enemy stand-ins until their families exist: full
// hit points at start, defeated once they are gone, and a forced death
// that takes them.

#include "obj/cEnemyObj.h"

class cStandInEnemy : public cEnemyObj {
public:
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
