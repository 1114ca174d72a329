// The em0000 side of the player's paired finisher of hand code 9: the
// enemy takes part from the offer on until the player's action ends or
// turns to another partner.

#include "enemy/em0000.h"

#include "player/pl0000.h"

namespace {

constexpr int kPlayerPairedFinisher = 214;

} // namespace

void em0000::SpecialReactionA() { partnerHalf = hp > 0 ? 1 : 0; }

int em0000::IsPartnerActive() { return partnerHalf != 0 && hp > 0 ? 1 : 0; }

void em0000::StepPartnerHalf()
{
    if (partnerHalf == 0)
        return;
    const pl0000* player = PlayerObject();
    if (player == nullptr || player->action != kPlayerPairedFinisher || player->partnerObject != this)
        partnerHalf = 0;
}
