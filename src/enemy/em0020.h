#pragma once
// The enemy em0020. Stand-in until its family exists: its one state that
// the battle control asks about is a word.

#include "enemy/cStandInEnemy.h"
#include "scene/cBattleSpecialEnemy.h"

class em0020 : public cStandInEnemy, public cBattleSpecialEnemy {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = cBattleSpecialEnemy::kId;

    int IsDownedLast() const final { return downedLast; }

    int downedLast = 0;
};
