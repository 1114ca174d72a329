#pragma once
// The enemy em0080. Stand-in until its family exists: the side word by
// which the player's takedown (306) picks its motion side.

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"

#include <cstdint>

class em0080 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20080;

    // 1 when the side word is negative, else 0.
    int SideFlag() const override { return sideWord < 0 ? 1 : 0; }
    std::int32_t sideWord = 0;
};
