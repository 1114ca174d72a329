#pragma once
// The enemies of the em0070 family. Stand-in until their family exists:
// the partner side of the player's prop mash (305). Its action 35 makes
// the et0061 prop, which goes once the action or the player's link to it
// ends; its action parameter takes the mash's phases 1 to 4.

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"
#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;

class em0070 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kFirstId = 0x20070;
    static constexpr std::int32_t kPropMashAction = 35;
    static constexpr std::uint32_t kPropMashPropId = 0x60061;

    // The value's low byte as the enemy's own action parameter (305's
    // phases 1 to 4, which its action follows).
    static void SetActionParam(cGameObj* enemy, int value);

    void EnterPairedAction(int action, int step) override;
    void Update() override;
    void Release() override;

    // The et0061 prop of action 35 (null when none or gone).
    cObjRef propMashProp;

private:
    void RetirePropMashProp();
};
