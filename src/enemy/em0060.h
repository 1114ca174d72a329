#pragma once
// The enemy em0060. Stand-in until its family exists: the weapon it holds
// (a wp0170, which the player's steal (303) takes from it), its offer of
// the steal, and its side of it (its action 56, which follows linkState
// and linkedFrame).

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cPlayerView;

class em0060 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kId = 0x20060;
    static constexpr std::uint32_t kWeaponId = 0x30170;
    static constexpr std::int32_t kStealAction = 56;
    // The player's weapon steal.
    static constexpr int kPlayerStealAction = 303;

    cGameObj* HeldWeapon() override;
    // The steal offered to the player (nothing without one).
    void OfferWeaponSteal(cPlayerView* player);
    cObjRef heldWeapon;
};
