#pragma once
// The enemy em0030. Stand-in until its family exists: the partner side of
// the player's giant swing (284), its action 18, which the entry starts.

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"

class em0030 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20030;
    static constexpr std::int32_t kSwungAction = 18;
};
