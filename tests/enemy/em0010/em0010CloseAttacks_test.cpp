// The drones' close attacks on the demo packs: the latch stalks for 90
// frames, lunges and, without a grip taken, gives up after 100 frames of
// lunging; clinging, it lets go once the player is no longer gripped. The
// armed drone's weapon run gives up on a player beyond 20 and backs off
// once the player's gauge is nearly empty.

#include "enemy/em0010/Em0010World.h"

#include "gimmick/base/GimmickTestPlayer.h"

#include <gtest/gtest.h>

namespace {

using em0010test::At;

class Em0010LatchTest : public em0010test::Em0010Test {};

// A player that answers whether it is gripped and its gauge as told.
class cGripPlayer : public cGimmickTestPlayer {
public:
    float SpecialGaugeValue() const override { return gauge; }
    float gauge = 100.0f;
    int StartHeldByEm0000(cObj* holder) override
    {
        ++grips;
        holderSeen = holder;
        return accept;
    }
    int IsGripped() const override { return gripped; }
    int accept = 0, gripped = 0, grips = 0;
    cObj* holderSeen = nullptr;
};

TEST_F(Em0010LatchTest, WithoutAGripTheLungeGivesUpAfterAHundredFrames)
{
    ASSERT_NE(Player(At(0, 0, 14.0f)), nullptr);
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0010::kActLatch, 0, 0);
    int lunge = -1, gaveUp = -1;
    for (int f = 1; f <= 400 && gaveUp < 0; ++f) {
        Step(*e);
        EXPECT_EQ(e->grappling, e->action == em0010::kActLatch ? 1 : 0) << f;
        if (lunge < 0 && e->action == em0010::kActLatch && e->step == 3)
            lunge = f;
        if (e->action != em0010::kActLatch)
            gaveUp = f;
    }
    EXPECT_NEAR(lunge, 92, 1) << "after 90 frames of stalking";
    EXPECT_NEAR(gaveUp - lunge, 100, 1);
    EXPECT_EQ(e->action, em0010::kActOrbit);
}

TEST_F(Em0010LatchTest, ClingingItLetsGoWhenThePlayerIsNoLongerGripped)
{
    cGripPlayer player;
    player.Position() = At(0, 0, 14.0f);
    player.hp = 100;
    gPlayer = &player;
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    player.gripped = 1;
    e->SetAction(cObj::kModeNormal, em0010::kActLatch, 4, 0);
    Step(*e);
    ASSERT_EQ(e->step, 5);
    for (int f = 0; f < 30; ++f)
        Step(*e);
    EXPECT_EQ(e->action, em0010::kActLatch) << "held while the player is gripped";
    player.gripped = 0;
    Step(*e);
    EXPECT_EQ(e->action, em0010::kActOrbit);
    player.hp = 0;
    player.gripped = 1;
    e->SetAction(cObj::kModeNormal, em0010::kActLatch, 5, 0);
    Step(*e);
    EXPECT_EQ(e->action, em0010::kActOrbit) << "a dead player ends it";
    gPlayer = nullptr;
}

TEST_F(Em0010LatchTest, TheWeaponRunGivesUpOnAFarPlayerAndBacksOffFromAnEmptyGauge)
{
    cGripPlayer player;
    player.hp = 100;
    gPlayer = &player;
    struct Case {
        float distance, gauge;
        std::int32_t end;
    };
    for (const Case c : {Case{40.0f, 100.0f, em0010::kActHover}, Case{6.0f, 4.0f, em0010::kActApproach}}) {
        em0010* e = Drone(0x20010, 2, At(0, 3.0f, 10.0f));
        ASSERT_NE(e, nullptr);
        player.Position() = At(0, 3.0f, 10.0f + c.distance);
        player.gauge = c.gauge;
        e->SetAction(cObj::kModeNormal, em0010::kActWeaponRun, 0, 0);
        // Its first run lasts 100 frames; the closing step decides in its
        // first frame here.
        int ended = -1, backing = -1;
        for (int f = 1; f <= 400 && ended < 0; ++f) {
            player.Position() = At(e->Position().x, 3.0f, e->Position().z + c.distance);
            Step(*e);
            if (backing < 0 && e->step == 5)
                backing = f;
            if (e->action != em0010::kActWeaponRun)
                ended = f;
        }
        EXPECT_EQ(e->action, c.end) << c.distance;
        if (c.end == em0010::kActHover) {
            EXPECT_NEAR(ended, 102, 1) << "given up at once";
        } else {
            EXPECT_NEAR(backing, 102, 1);
            EXPECT_NEAR(ended - backing, 50, 2) << "at the end of the retreat's motion";
        }
        e->Retire();
    }
    gPlayer = nullptr;
}

} // namespace
