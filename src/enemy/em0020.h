#pragma once
// The enemy em0020. Stand-in until its family exists: its one state that
// the battle control asks about is a word.

#include "enemy/cStandInEnemy.h"

class em0020 : public cStandInEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20020;

    // Non-zero while it is in its downed-last state.
    int IsDownedLast() const { return downedLast; }

    int downedLast = 0;
};

// The state test of an em0020; 0 for any other object.
int Em0020StateTest(const cObj* object);
