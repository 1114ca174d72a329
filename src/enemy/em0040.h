#pragma once
// The enemies em0040-em0043. Stand-in until their family exists: the
// weapon they hold (285 struggles over it, in their action 29) and their
// side of the timed presses (286, their action 28) with its press counter.
// With a model in its own pack ("em0040.dat\em0040.wmb") it carries the
// linked throwing pair wp0126 on bone 12 and throws it now and then.

#include "enemy/cLinkedPairHolder.h"
#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"
#include "obj/cObjRef.h"

class em0040 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    static constexpr std::uint32_t kFirstId = 0x20040, kLastId = 0x20043;
    static constexpr std::int32_t kStruggleAction = 29;

    // Action 28, started by 286's entry, follows the player's phase each
    // frame (CheckLinkedStruggle): 1-4 move the step to 2, 4, 6, 8 (unless
    // there or in the step after); a failed press (the player's signal 5,
    // 6, 7) takes the held step 3, 5 or 7 to 10, 12 or 14, which hold.
    // Once the player's link to it ends it is let go (action 3); from the
    // last blow (steps 8 and 9) it first takes the blow by the presses and
    // goes to action 27, or 54 when that kills it.
    static constexpr std::int32_t kTimedPressAction = 28, kLetGoAction = 3, kAfterBlowAction = 27,
                                  kDeathAction = 54;
    int Init() override;
    void CreateChildren() override;
    void Update() override;
    void Release() override;
    void CheckLinkedStruggle(int linkState, int linkSignal, bool held);

    cGameObj* HeldWeapon() override;
    // The weapon object it holds (cleared when the weapon goes).
    cObjRef heldWeapon;
    // The pair it carries when its model loaded.
    cLinkedPairHolder pair;
    std::int32_t modelLoaded = 0;
};
