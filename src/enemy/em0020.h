#pragma once
// The enemy em0020. Stand-in until its family exists: its one state that
// the battle control asks about is a word.

#include "obj/cEnemyObj.h"

class cObjHeap;

class em0020 : public cEnemyObj {
public:
    static constexpr std::uint32_t kId = 0x20020;

    static constexpr int kStandInHp = 100;
    int Init() override
    {
        SetHp(kStandInHp, kStandInHp);
        return 1;
    }
    // Stand-in: defeated once its hit points are gone; a forced death takes
    // them.
    int IsDefeated() override { return hp <= 0 ? 1 : 0; }
    void ForceDeath(int value) override
    {
        static_cast<void>(value);
        hp = 0;
    }
    // Non-zero while it is in its downed-last state.
    int IsDownedLast() const { return downedLast; }

    int downedLast = 0;
};

// The state test of an em0020; 0 for any other object.
int Em0020StateTest(const cObj* object);
cObj* ObjCreateEm0020(cObjHeap& heap);
