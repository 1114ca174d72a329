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

namespace {

// The offered hold of hand codes 6 and 14 (163) with the soldier: held
// stunned and out of reach of hits while the hold runs, then thrown to its
// death by the finish (phase 1); a hold with another partner drops it.
class Em0000OfferedHoldTest : public enemytest::cPairedFixture {
protected:
    void Hold(int action, const cObj* partner, int phase)
    {
        words.setHoldAction = action;
        words.setHoldPartner = partner;
        words.setHoldPhase = phase;
    }
};

TEST_F(Em0000OfferedHoldTest, TheHeldSoldierStaysStunnedWithoutHitsTillTheFinishThrowsItToItsDeath)
{
    e->SpecialReactionA();
    Hold(163, e, 0);
    for (int f = 0; f < 30; ++f) {
        e->PreUpdate();
        e->RunAction();
        ASSERT_EQ(e->action, eActStun) << f;
        EXPECT_GT(e->stunTimer, 0.0f) << f;
        EXPECT_GT(e->noDamageTimer, 0.0f) << f;
        EXPECT_GT(e->hp, 0);
    }
    EXPECT_EQ(static_cast<cGameObj*>(e)->IsPartnerActive(), 1);
    Hold(163, e, 1);
    e->PreUpdate();
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, eActHurled);
    EXPECT_EQ(static_cast<cGameObj*>(e)->IsPartnerActive(), 0);
    // Thrown once: the next frames leave it to the hurl.
    e->PreUpdate();
    EXPECT_EQ(e->action, eActHurled);
}

TEST_F(Em0000OfferedHoldTest, OnlyTheOfferedHoldWithThisSoldierHoldsIt)
{
    const struct {
        int action;
        bool self;
        bool held;
    } cases[] = {{163, false, false}, {214, true, false}, {0, true, false}, {163, true, true}};
    for (const auto& c : cases) {
        Enter(eActIdle, 0);
        e->SpecialReactionA();
        Hold(c.action, c.self ? e : player, 0);
        e->PreUpdate();
        EXPECT_EQ(e->action == eActStun, c.held) << c.action << " " << c.self;
        // 214 keeps the part without holding; the rest drop it but the hold.
        EXPECT_EQ(static_cast<cGameObj*>(e)->IsPartnerActive(), c.held || (c.action == 214 && c.self) ? 1 : 0)
            << c.action << " " << c.self;
    }
}

} // namespace
