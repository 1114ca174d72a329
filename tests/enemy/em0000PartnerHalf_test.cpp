// The em0000 side of the player's paired finisher of hand code 9: the
// offer's reaction makes the soldier a partner that takes part while it
// lives; without the player's finisher running it drops out at its next
// pre-update.

#include "enemy/PairedWorld.h"

#include <gtest/gtest.h>

namespace {

class Em0000PartnerHalfTest : public enemytest::cPairedFixture {};

TEST_F(Em0000PartnerHalfTest, TheOfferMakesAPartnerUntilThePlayersFinisherIsNotRunning)
{
    cGameObj* asBase = e;
    EXPECT_EQ(asBase->IsPartnerActive(), 0);
    e->SpecialReactionA();
    EXPECT_EQ(asBase->IsPartnerActive(), 1);
    // No hit points: no partner.
    const int hp = e->hp;
    e->hp = 0;
    EXPECT_EQ(asBase->IsPartnerActive(), 0);
    e->hp = hp;
    EXPECT_EQ(asBase->IsPartnerActive(), 1);
    // The stand-in player runs no finisher of its own.
    e->PreUpdate();
    EXPECT_EQ(asBase->IsPartnerActive(), 0);
    // A soldier without hit points takes no part from the offer on.
    e->hp = 0;
    e->SpecialReactionA();
    e->hp = hp;
    EXPECT_EQ(asBase->IsPartnerActive(), 0);
}

} // namespace
