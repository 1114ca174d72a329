#pragma once
// The enemies em0050 and em0051. Stand-in until their family exists: the
// mount of the player's gun rides (287, 288), whose last motions raise its
// press counter.

#include "enemy/cLinkedPartnerOps.h"
#include "enemy/cStandInEnemy.h"

class em0050 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kFirstId = 0x20050, kLastId = 0x20051;
};
