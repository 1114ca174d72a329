#pragma once
// The enemy em0008, a gallery target. Stand-in until its family exists: its
// own fade, its special word (a hit on its weak point), its flies-in word
// and the hit word its hit intake raises.

#include "enemy/cStandInEnemy.h"

class em0008 : public cStandInEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20008;

    void SetOwnFade(float alpha) { fade = alpha; }

    float fade = 1.0f;
    int specialWord = 0;
    int fliesIn = 0;
    int hitWord = 0;
};

// The object as an em0008, or null when it is none.
em0008* AsEm0008(cObj* object);
