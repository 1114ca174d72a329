#pragma once
// The enemies em0050 and em0051. Stand-in until their family exists: the
// mount of the player's gun rides (287, 288, its actions 31 and 32), whose
// last motions raise its press counter.

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"

class em0050 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kFirstId = 0x20050, kLastId = 0x20051;

    // Actions 31 and 32, started by 287's and 288's entries, follow the
    // player's phase each frame (CheckPlayerHold): 1-3 move the step to 2,
    // 4, 6 (31 counts the presses from 0 there) and, in 31 only, 4 to 8
    // (unless there or in the step after). Once the player's link to it
    // ends it is let go (action 2); from the last blow (31: steps 6 and 7;
    // 32: steps 4 and 5) it first takes the blow by the presses and goes
    // to action 27, or 49 when that kills it.
    static constexpr std::int32_t kGunRideAction = 31, kShortGunRideAction = 32, kLetGoAction = 2,
                                  kTauntAction = 27, kDeathAction = 49;
    void Update() override;
    void CheckPlayerHold(int linkState, bool held);
};
