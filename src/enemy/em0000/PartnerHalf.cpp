// The em0000 side of the player's weapon-set holds: the paired finisher of
// hand code 9 (214) and the offered hold of hand codes 6 and 14 (163). The
// enemy takes part from the offer on until the player's hold ends or turns
// to another partner. In 163 it is held stunned beside the player, taking
// no hits, until the hold's finish throws it to its death.

#include "enemy/em0000.h"

#include "enemy/em0000/PlayerWatch.h"

#include <algorithm>

namespace {

constexpr int kOfferedHold = 163;
// Kept above what one frame counts down.
constexpr float kHeldFrames = 2.0f;
// The hurl of the thrown (as the throw of 87 ends).
constexpr int kThrownHurl = 1;

} // namespace

void em0000::SpecialReactionA() { partnerHalf = hp > 0 ? 1 : 0; }

int em0000::IsPartnerActive() { return partnerHalf != 0 && hp > 0 ? 1 : 0; }

// em0000::StepPartnerHalf, at the start of the pre-update. In: the player's
// hold with this enemy and its phase. Out: the part dropped once the hold
// ends; in 163 the stun and hit immunity renewed while held, the throw (the
// kill's bookkeeping, the hit points spent, the hurl) at the finish.
void em0000::StepPartnerHalf()
{
    if (partnerHalf == 0)
        return;
    int phase = 0;
    const int hold = em0000Player::SetHoldWith(this, &phase);
    if (hold == 0 || hp <= 0) {
        partnerHalf = 0;
        return;
    }
    if (hold != kOfferedHold)
        return;
    if (phase == 0) {
        stunTimer = std::max(stunTimer, kHeldFrames);
        noDamageTimer = std::max(noDamageTimer, kHeldFrames);
        if (action != eActStun)
            SetAction(kModeNormal, eActStun, 0, 0);
        return;
    }
    partnerHalf = 0;
    noDamageTimer = 0.0f;
    PairedKillBookkeeping();
    ApplyDamage(hp, 0, 0);
    hitHeading = Angles().y;
    SetAction(kModeNormal, eActHurled, 0, kThrownHurl);
}
