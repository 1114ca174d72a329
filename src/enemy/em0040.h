#pragma once
// The enemies em0040-em0043. Stand-in until their family exists: the
// weapon they hold (285 struggles over it, in their action 29) and the
// press counter of their side of the timed presses (286).

#include "enemy/cLinkedPartnerOps.h"
#include "enemy/cStandInEnemy.h"
#include "sound/cObjRef.h"

class em0040 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kFirstId = 0x20040, kLastId = 0x20043;
    static constexpr std::int32_t kStruggleAction = 29;

    cGameObj* HeldWeapon() override;
    // The weapon object it holds (cleared when the weapon goes).
    cObjRef heldWeapon;
};
