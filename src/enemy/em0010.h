#pragma once
// The enemies em0010-em0012 (em0010 and em0011 are gallery targets).
// Stand-in until their family exists: the fade of the body and of its
// attached part, the hit word their hit intake raises, and the two ends of
// the player's ride (293) on its ride action.

#include "enemy/LinkedPartnerRules.h"
#include "enemy/cStandInEnemy.h"

class em0010 : public cStandInEnemy, public cLinkedPartnerOps {
public:
    using cStandInEnemy::cStandInEnemy;

    // The ride: its own action while the player rides it, the break
    // (action 27 at step 8, with a hit effect) and the release (action 29,
    // the level as its parameter); both only from the ride action.
    static constexpr std::int32_t kRideAction = 28, kBreakAction = 27, kBreakStep = 8, kReleaseAction = 29;
    void BreakRide() override;
    void ReleaseRide(int level) override;
    int rideHitEffects = 0;

    static constexpr std::uint32_t kFirstId = 0x20010;
    static constexpr std::uint32_t kLastId = 0x20012;

    // The body's and the attached part's fade.
    void SetBodyFade(float alpha)
    {
        fade = alpha;
        partFade = alpha;
    }

    float fade = 1.0f;
    float partFade = 1.0f;
    int hitWord = 0;
    // Script words of the prologue's trainees.
    int noAttack = 0;
    int standBy = 0;
    int frozenStandBy = 0;
};

// The object as an em0010-em0012, or null when it is none.
em0010* AsEm0010(cObj* object);

// Every live em0010-em0012 of enemy set n gets the stand-by word (the other
// members have none).
void EnemySetSetStandBy(int set, int on);
