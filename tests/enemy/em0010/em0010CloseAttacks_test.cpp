// The drones' close attacks on the demo packs: the latch stalks for 90
// frames, lunges and, without a grip taken, gives up after 100 frames of
// lunging; clinging, it lets go once the player is no longer gripped. The
// armed drone's weapon run gives up on a player beyond 20 and backs off
// once the player's gauge is nearly empty.

#include "enemy/em0010/Em0010World.h"

#include "gimmick/base/GimmickTestPlayer.h"
#include "hit/cAtHit.h"
#include "obj/PlayerPairedHold.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

namespace {

using em0010test::At;

// The tests put a drone straight into an action, often at a step past its start, then run it and
// read its action, step and position to see when it leaves and what follows. The timed ones count
// whole frames run through Step; the last ones make a single RunAction call to show what happens
// within one frame. The player is either the fixture's, from Player(), or a cGripPlayer on the
// test's stack published through gPlayer, which has to be cleared before that object goes away. An
// event still at -1 has not happened.
class Em0010LatchTest : public em0010test::Em0010Test {};

// A player that answers whether it is gripped, its gauge and its paired
// hold as told.
class cGripPlayer : public cGimmickTestPlayer {
public:
    float SpecialGaugeValue() const override { return gauge; }
    // The hold is lent by address, so a test can change its link fields between two frames and the
    // drone reads the new values. The pointer is good only as long as this player lives.
    cPlayerPairedHold* PairedHold() override { return &hold; }
    float gauge = 100.0f;
    cPlayerPairedHold hold;
    int StartHeldByEm0000(cObj* holder) override
    {
        ++grips;
        holderSeen = holder;
        return accept;
    }
    // Read anew on each call, so flipping the field between two steps counts from the next frame.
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
    // The cap only ends a run in which the drone never leaves the latch; gaveUp then stays -1 and
    // the difference checked below is far from 100.
    for (int f = 1; f <= 400 && gaveUp < 0; ++f) {
        Step(*e);
        // Checked on the leaving frame too: the flag must already be down in the frame that puts
        // the drone into another action.
        EXPECT_EQ(e->grappling, e->action == em0010::kActLatch ? 1 : 0) << f;
        if (lunge < 0 && e->action == em0010::kActLatch && e->step == 3)
            lunge = f;
        if (e->action != em0010::kActLatch)
            gaveUp = f;
    }
    // Frames count from 1, so step 3 may first show at 91, 92 or 93; the drone then gives up about
    // 100 later, near frame 192.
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
    // Entering at step 4 skips the stalk and the lunge. One frame must bring it to step 5, the
    // clinging that the rest of the test depends on.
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
    // The grip is restored so that the player's zero hp is the only thing left that can end the
    // latch.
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
    // Each case leaves one reason to break off: at 40 units the gauge is full, and at 6 units,
    // well within 20, the gauge is down to 4.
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
            // The player is moved along before every frame, so the gap stays at exactly the case's
            // distance. Left standing, it would be approached by the run, and the far case could
            // come within 20 before the closing step decides.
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
            // The retreat starts about when the far case would have ended, after the first run of
            // 100 frames, and lasts some 50 more, so this drone leaves near frame 152.
            EXPECT_NEAR(backing, 102, 1);
            EXPECT_NEAR(ended - backing, 50, 2) << "at the end of the retreat's motion";
        }
        e->Retire();
    }
    gPlayer = nullptr;
}

TEST_F(Em0010LatchTest, APulledInDroneCoversItsWayInEightFramesAfterItsWait)
{
    cGameObj* player = Player(At(0, 0, 16.0f));
    ASSERT_NE(player, nullptr);
    player->UpdateMatrices();
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 8.0f));
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0010::kActPulledIn, 0, 0);
    Step(*e);
    // Not grounded: 1 up and 0.6 ahead in the player's root frame.
    D3DXVECTOR4 goal;
    // The w of 1 makes the transform add the root's translation; with 0 the goal would be a mere
    // direction from the world's origin.
    const D3DXVECTOR4 offset(0.0f, 1.0f, 0.6f, 1.0f);
    D3DXVec4Transform(&goal, &offset, &player->Root().world);
    // The wait: 10 frames counting the first.
    const D3DXVECTOR4 start = e->Position();
    // With the frame already run these make nine of the ten waiting frames, so the drone must not
    // have moved yet.
    for (int f = 0; f < 8; ++f)
        Step(*e);
    const D3DXVECTOR4 moved = e->Position() - start;
    EXPECT_LT(std::sqrt(moved.x * moved.x + moved.y * moved.y + moved.z * moved.z), 1e-3f) << "waiting";
    // The first of these is the tenth waiting frame and the other eight are the travel: 1 + 8 + 9
    // = 10 + 8.
    for (int f = 0; f < 9; ++f)
        Step(*e);
    const D3DXVECTOR4 d = e->Position() - goal;
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.25f) << "there in 8 frames";
    int ended = -1;
    for (int f = 1; f <= 80 && ended < 0; ++f) {
        Step(*e);
        if (e->action != em0010::kActPulledIn)
            ended = f;
    }
    EXPECT_GT(ended, 0);
    EXPECT_EQ(e->action, em0010::kActHover);
}

TEST_F(Em0010LatchTest, ACarriedDroneSitsAtTheHandUntilThrownOrLetGo)
{
    cGripPlayer player;
    player.Position() = At(0, 0, 16.0f);
    player.hp = 100;
    player.UpdateMatrices();
    gPlayer = &player;
    // A nonzero linkedFrame keeps the drone carried; clearing it further down is what lets the
    // second drone go.
    player.hold.linkedFrame = 1;
    player.hold.handPoint = At(0, 1.5f, 15.0f);
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 8.0f));
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, em0010::kActCarried, 0, 0);
    // The distance is taken from bone 0, not from Position(), after 40 frames for the drone to
    // ease over from its start some 7 units away.
    for (int f = 0; f < 40; ++f)
        Step(*e);
    ASSERT_EQ(e->action, em0010::kActCarried);
    const D3DXVECTOR4 d = e->BonePosition(0) - player.hold.handPoint;
    EXPECT_LT(std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z), 0.1f) << "eased onto the hand";
    EXPECT_EQ(e->firedVolume().attackType, 331) << "it hurts what it touches";
    player.hold.linkState = 1;
    Step(*e);
    EXPECT_EQ(e->action, em0010::kActThrown);
    em0010* other = Drone(0x20010, 0, At(4.0f, 3.0f, 8.0f));
    ASSERT_NE(other, nullptr);
    // Both drones read the same hold, so the throw has to be taken back first, or the second drone
    // would be thrown instead of carried.
    player.hold.linkState = 0;
    other->SetAction(cObj::kModeNormal, em0010::kActCarried, 0, 0);
    Step(*other);
    player.hold.linkedFrame = 0;
    Step(*other);
    // Only leaving the carried state is checked here, not which reaction follows.
    EXPECT_NE(other->action, em0010::kActCarried) << "let go: a hit reaction";
    gPlayer = nullptr;
}

// The frames until a thrown or hurled drone, alone and without a player,
// ends its flight in a death action (-1: it did not).
int FlightToDeath(em0010& e, std::int32_t flight)
{
    em0010test::cDroneWorld::Step(e);
    e.SetAction(cObj::kModeNormal, flight, 0, 0);
    for (int f = 1; f <= 400; ++f) {
        em0010test::cDroneWorld::Step(e);
        // The first action after the flight decides: one of the three death actions returns the
        // frame count, and anything else returns -1 even if a death would follow later.
        if (e.action != flight)
            return e.action == em0010::kActFling || e.action == em0010::kActDeathStart ||
                           e.action == em0010::kActDeath
                       ? f
                       : -1;
    }
    return -1;
}

TEST_F(Em0010LatchTest, AThrowLastsAtMostNinetyFrames)
{
    em0010* e = Drone(0x20010, 0, At(0, 30.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    const int ended = FlightToDeath(*e, em0010::kActThrown);
    // Needed beside the upper limit, since the -1 of a flight that did not end in death would pass
    // that one.
    EXPECT_GT(ended, 0);
    EXPECT_LE(ended, 92);
}

TEST_F(Em0010LatchTest, AHurlWithoutTargetsEndsInDeath)
{
    em0010* e = Drone(0x20010, 0, At(0, 30.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    const int ended = FlightToDeath(*e, em0010::kActHurled);
    EXPECT_GT(ended, 0);
    EXPECT_LE(ended, 242);
}

TEST_F(Em0010LatchTest, ADroppedDroneFlinchesOnAShortFallAndApproachesAfterALongOne)
{
    struct Case {
        float height;
        std::int32_t end;
        int damage;
    };
    for (const Case c : {Case{0.3f, em0010::kActFlinch, 0}, Case{45.0f, em0010::kActApproach, 120}}) {
        em0010* e = Drone(0x20010, 0, At(0, c.height, 10.0f));
        ASSERT_NE(e, nullptr);
        e->moveDelta = D3DXVECTOR4(0, 0, 0, 0);
        // With 1000 points the long fall's 120 leaves 880, so the landing is not mixed up with a
        // death.
        const int hp = e->hp = e->maxHp = 1000;
        e->StartFall();
        ASSERT_EQ(e->action, em0010::kActDropped);
        std::int32_t last = e->action;
        for (int f = 1; f <= 600 && e->action == em0010::kActDropped; ++f) {
            Step(*e);
            last = e->action;
        }
        EXPECT_EQ(last, c.end) << c.height;
        EXPECT_EQ(hp - e->hp, c.damage) << c.height;
        e->Retire();
    }
}

} // namespace

namespace {

using em0010test::At;

// Entering the ram (step 2 of action 13) and the retreat (step 4 of action
// 14) run their first motion frame at once; the hover shot's glow is the
// object's own effect (the death bodies end those).
TEST_F(Em0010LatchTest, TheRamAndTheRetreatStartMovingOnTheirFirstFrame)
{
    ASSERT_NE(Player(At(0, 0, 30.0f)), nullptr);
    struct Case {
        std::uint32_t id;
        std::int32_t variant, action, entry, next;
    };
    float x = -6.0f;
    // Each case enters at the step before the moving one. One call must both advance the step, 2
    // to 3 or 4 to 5, and move the motion past frame 0.
    for (const Case c : {Case{0x20010, 0, em0010::kActRam, 2, 3}, Case{0x20010, 2, em0010::kActWeaponRun, 4, 5}}) {
        em0010* e = Drone(c.id, c.variant, At(x, 3.0f, 8.0f));
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        e->SetAction(0, c.action, c.entry, 0);
        e->RunAction();
        EXPECT_EQ(e->step, c.next) << c.action;
        EXPECT_GT(e->motion.GetFrame(), 0.0f) << c.action;
        e->Retire();
    }
    em0010* shooter = Drone(0x20011, 0, At(x, 3.0f, 8.0f));
    ASSERT_NE(shooter, nullptr);
    shooter->timeScale = 1.0f;
    shooter->SetAction(0, em0010::kActHoverShoot, 0, 0);
    shooter->RunAction();
    EXPECT_EQ(shooter->motionEffects.effectA.Count(), 1);
}

} // namespace

namespace {

using em0010test::At;

// After a bounce the hurled drone turns to the target ahead and flies on
// in the same frame.
TEST_F(Em0010LatchTest, AHurledDroneFliesOnInTheFrameItRetargets)
{
    em0010* target = Drone(0x20011, 0, At(0, 30.0f, 12.0f));
    em0010* e = Drone(0x20010, 0, At(0, 30.0f, 0.0f));
    ASSERT_NE(target, nullptr);
    ASSERT_NE(e, nullptr);
    // The order matters: the target's matrices first, then the target list, and only then the
    // drone's action, which looks for something to fly at.
    target->UpdateMatrices();
    TargetManager::Update();
    e->timeScale = 1.0f;
    e->SetAction(0, em0010::kActHurled, 2, 0);
    e->driftTarget = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f);
    const float z = e->Position().z;
    e->RunAction();
    ASSERT_EQ(e->action, em0010::kActHurled);
    EXPECT_EQ(e->step, 3);
    // 0.8 x 0.8 is 0.64, so 0.5 leaves room for a flight not quite along z but fails a drone that
    // only turned.
    EXPECT_GT(e->Position().z, z + 0.5f) << "moved on at 0.8 x 0.8 in that frame";
    EXPECT_GT(e->motion.GetFrame(), 0.0f);
}

} // namespace

namespace {

using em0010test::At;

// The drop's landing takes its damage and starts getting up in one frame.
TEST_F(Em0010LatchTest, ADroppedDroneGetsUpInTheFrameItLands)
{
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->SetAction(0, em0010::kActDropped, 2, 0);
    // Entering at step 2 skips the fall, so the damage it would bring is given by hand; the
    // landing must take off exactly these 12 points.
    e->fallDamage = 12;
    const int hp = e->hp;
    e->RunAction();
    EXPECT_EQ(e->hp, hp - 12);
    EXPECT_EQ(e->step, 3);
    EXPECT_GT(e->motion.GetFrame(), 0.0f);
}

} // namespace
