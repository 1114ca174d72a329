// The em0020's sequences with the player, on its demo packs: the ride's
// mash (a hit every 11 frames at speed 1, held to speed 4 in 15 frames),
// its last blow and its two ends, the player moved only through its queue;
// the finisher offered only to the last downed serpent of the fight's
// placements; the finisher's death; and the kill scene that follows the
// player for 15 frames, slows the world and takes the player.

#include "enemy/em0020/Em0020World.h"

#include "StubPlayerView.h"

#include "fixtures/motion/PairedPropPacks.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/cPlayerView.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using em0020test::At;
using em0020test::cSerpentWorld;
using enemytest::TakeCommands;
using S = em0020;

// A player with the words the serpent reads: grounded, in a sequence, its
// held buttons and its paired hold.
class cRidePlayer : public cStubPlayerView {
public:
    // The hold is a member handed out by address, so whatever the test writes into it, above all
    // linkState, is what the serpent finds on its next look.
    cPlayerPairedHold* PairedHold() override { return &hold; }
    int InForcedAction() const override { return forced; }
    // Reads the same linkState as the paired hold. A test that sets hold.linkState to 1 has
    // therefore given the player's answer by both ways of asking.
    int SequenceResult() const override { return hold.linkState.Load(); }
    std::uint32_t HeldButtons() const override { return held; }

    cPlayerPairedHold hold;
    int forced = 0;
    std::uint32_t held = 0;
};

// The sign of kind tells the two sorts apart: above zero it is the kind of a paired request, below
// zero it is a plain command negated. Tests compare both sorts in one list and use the sign to
// know which entries carry a serial.
struct cQueued {
    int kind;
    std::int32_t value;
};

// The player's queued commands as (paired kind or -command, value).
std::vector<cQueued> Queued(cObj& player)
{
    // Taking the commands also drains the queue, so a second call returns only what was queued
    // since the first. A test that needs the whole run must collect as it goes.
    std::vector<cQueued> out;
    for (const ObjCommandQueue::cCommand& c : TakeCommands(player)) {
        // A paired request packs two things in one value. They are split here so that a test can
        // compare the kind alone and check the low part against a serial or a signal number.
        if (c.command == kPlayerPairedRequest)
            out.push_back({PlayerBossRequest::KindOf(c.value), static_cast<std::int32_t>(PlayerBossRequest::LowOf(c.value))});
        else
            out.push_back({-c.command, c.value});
    }
    return out;
}

// Holds a world and a player for each test. The serpent reaches the player through the global
// gPlayer, and its commands wait in a queue that outlives the fixture, so both must be put back
// when a test ends.
class Em0020RideTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(world.packsReady);
        // The ride's two props (their own packs; their motions are the
        // family pack's, missing here).
        ASSERT_TRUE(world.AddPack(fixtures::PairedPropPack("et0062", 6), "et0062.dat"));
        ASSERT_TRUE(world.AddPack(fixtures::PairedPropPack("et0063", 3), "et0063.dat"));
        // Position and centre start together, 10 units along z. They are separate words: a test
        // that moves only one leaves the other here.
        player.Position() = player.centre = At(0.0f, 0.0f, 10.0f);
        player.hp = 100;
        gPlayer = &player;
        // The hits as dealt: the always-lockable double is off from 2 on.
        difficulty = gGameProgress.difficulty;
        gGameProgress.difficulty = 2;
    }
    // The queue is emptied and gPlayer cleared while the player still exists. Left as they are,
    // both would refer to a destroyed member when the next test starts. The difficulty is global
    // too and goes back to its saved value.
    void TearDown() override
    {
        TakeCommands(player);
        gPlayer = nullptr;
        gGameProgress.difficulty = difficulty;
    }
    // One frame of the body's action as its Update runs it.
    static void Frame(em0020& e)
    {
        // Set before each frame, so that one call counts as one whole frame and the tests can
        // check exact frame numbers.
        e.timeScale = 1.0f;
        e.BeginFrame();
        e.Dispatch();
        // Runs after Dispatch, so jawStep read after this call already belongs to the step the
        // action has just taken.
        e.UpdateJaw();
    }
    // A ride from its step 2 (the player's answer given) to its end; the
    // hit points after each struggle frame.
    std::vector<int> Ride(em0020& e, int frames = 2000)
    {
        std::vector<int> struggle;
        e.SetAction(cObj::kModeNormal, S::kActRide, 0, 0);
        Frame(e);
        player.hold.linkState = 1;
        // Ends in the very frame the action changes, before the next action has run a frame of its
        // own. Tests can thus read that action's starting values. The frame limit stops a ride
        // that never ends.
        for (int f = 0; f < frames && e.action == S::kActRide; ++f) {
            // Sampled before the frame runs: a frame counts as struggle if it began in step 5. The
            // one that leaves step 5 is thus still recorded, which the exact count of 240 relies
            // on.
            const bool struggling = e.step == 5;
            Frame(e);
            if (struggling) {
                struggle.push_back(e.hp);
                // Adds up over all rides of one test, as nothing resets it between calls. A test
                // that checks it should ride once.
                roaring += e.jawStep == 7 ? 1 : 0;
            }
        }
        return struggle;
    }

    cSerpentWorld world;
    cRidePlayer player;
    std::int32_t difficulty = 0;
    // Struggle frames with the roar layer running.
    int roaring = 0;
};

TEST_F(Em0020RideTest, WithoutTheButtonTheStruggleHitsEveryElevenFramesThenTheLastBlowLands)
{
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    // Enough to outlive the ride: 22 hits of 50 and a last blow of 1500 take 2600, which leaves
    // 7400.
    e->hp = e->maxHp = 10000;
    e->knockDownEnabled = 0;
    const std::vector<int> hp = Ride(*e);
    ASSERT_EQ(hp.size(), 240u) << "the struggle's 240 frames";
    std::vector<int> hitFrames;
    int before = 10000;
    for (std::size_t f = 0; f < hp.size(); ++f) {
        // Entry f holds the hit points after struggle frame f + 1, so a drop from the entry before
        // marks a hit in that frame. The first entry is compared with the full 10000.
        if (hp[f] != before) {
            EXPECT_EQ(before - hp[f], 50) << f;
            hitFrames.push_back(static_cast<int>(f) + 1);
        }
        before = hp[f];
    }
    // With a gap of 11 throughout, hits fall on frames 1, 12, 23 and so on to 232. A 23rd would
    // need frame 243, past the struggle's 240.
    ASSERT_EQ(hitFrames.size(), 22u);
    EXPECT_EQ(hitFrames[0], 1) << "the first hit in the struggle's first frame";
    // Starts at the third hit, so the gap between the first two is not compared with 11.
    for (std::size_t i = 2; i < hitFrames.size(); ++i)
        EXPECT_EQ(hitFrames[i] - hitFrames[i - 1], 11) << i;
    EXPECT_EQ(e->hp, 10000 - 22 * 50 - 1500);
    // The 22 hits of the struggle and the last blow count alike.
    EXPECT_EQ(e->rideHits, 23);
    // One frame fewer than the struggle's 240, so the roar layer may miss a single frame at either
    // end.
    EXPECT_GE(roaring, 239) << "the roar layer through the struggle";
    EXPECT_EQ(e->mashSpeed, 1.0f);
}

TEST_F(Em0020RideTest, HoldingTheButtonReachesSpeedFourInFifteenFramesAndHitsAboutEveryThird)
{
    float speed = 1.0f;
    int frames = 0;
    // StepMashSpeed takes the old speed and returns the new one without a serpent, so the rise can
    // be counted on its own. From 1 to 4 in 15 steps is about 0.2 a step. The limit of 100 ends
    // the loop if the speed never arrives.
    while (speed < 4.0f && frames < 100) {
        speed = S::StepMashSpeed(speed, true);
        ++frames;
    }
    EXPECT_EQ(frames, 15);
    // Both ends are clamped: 4 with the button held stays 4, and 1 without it stays 1. Released at
    // 4 it loses only 0.02 a frame, far slower than it rose.
    EXPECT_EQ(S::StepMashSpeed(4.0f, true), 4.0f);
    EXPECT_NEAR(S::StepMashSpeed(4.0f, false), 3.98f, 1e-5f);
    EXPECT_EQ(S::StepMashSpeed(1.0f, false), 1.0f);

    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    // Far more than the ride can take: even 90 hits of 50 and the last blow of 1500 make 6000.
    e->hp = e->maxHp = 90000;
    // The button mask comes from the configuration, so the defaults are set before it is read. A
    // mask of 0 would make this a ride without the button, which the check below rules out.
    cGameProgress::SetDefaultButtonConfigs();
    player.held = cGameProgress::GetActionButtons(4);
    ASSERT_NE(player.held, 0u);
    const std::vector<int> hp = Ride(*e);
    ASSERT_EQ(hp.size(), 240u);
    int hits = 0;
    // Compares neighbours from the second entry on, so a hit in the struggle's first frame is not
    // counted.
    for (std::size_t f = 1; f < hp.size(); ++f)
        hits += hp[f] != hp[f - 1] ? 1 : 0;
    // 15 frames of rising speed, then 11 / 4 frames a hit.
    EXPECT_GE(hits, 80);
    // The range surrounds the estimate: about 3 hits while the speed rises, then 225 frames at
    // 2.75 frames a hit, some 82 more, about 85 together.
    EXPECT_LE(hits, 90);
    EXPECT_EQ(e->mashSpeed, 4.0f);
}

// The unmashed ride costs 2600. From 5000 the serpent keeps 2400. From 2000 the struggle leaves
// 900, less than the last blow's 1500, so there the revival flags alone decide between downed and
// defeated.
TEST_F(Em0020RideTest, ASurvivorLiesDownedForThreeHundredFramesAndAKilledOneIsDefeated)
{
    struct Case {
        int hp;
        int revival;
        int action;
        const char* what;
    };
    for (const Case& c : {Case{5000, 0, S::kActDowned, "hit points left"},
                          Case{2000, 1, S::kActDowned, "the last blow keeps it alive for its revival"},
                          Case{2000, 0, S::kActDefeat, "the last blow kills"}}) {
        em0020* e = world.Serpent(2);
        ASSERT_NE(e, nullptr);
        e->hp = e->maxHp = c.hp;
        // Both flags are set together, so the cases tell only both on from both off, not what
        // either does alone.
        e->knockDownEnabled = e->reviveAllowed = c.revival;
        e->nearCount = 1;
        Ride(*e);
        EXPECT_EQ(e->action, c.action) << c.what;
        if (c.action == S::kActDowned) {
            EXPECT_GT(e->hp, 0) << c.what;
            // Still the full 300, because Ride stops in the frame that enters the downed action,
            // before that action has run its first frame.
            EXPECT_EQ(e->downTimer, 300.0f) << c.what;
        } else {
            EXPECT_EQ(e->hp, 0) << c.what;
        }
        // Each case starts with an empty queue, so the commands of one ride do not pile up on
        // those of the next.
        TakeCommands(player);
    }
}

TEST_F(Em0020RideTest, TheRideMovesThePlayerOnlyThroughItsQueue)
{
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    e->hp = e->maxHp = 10000;
    // Off the origin and lowered, so the spots the ride moves the body to differ from where it
    // stood.
    e->Position() = At(3.0f, -2.0f, -12.0f);
    const D3DXVECTOR4 before = player.Position();
    Ride(*e);
    EXPECT_EQ(player.Position(), before) << "no write into the player";
    // Still the 1 that Ride wrote as the player's answer. The serpent asks for changes by command
    // and does not write this word itself.
    EXPECT_EQ(player.hold.linkState.Load(), 1);
    using namespace PlayerPairedRequest;
    // The queue has not been drained since the ride began, so this is the whole ride in order.
    const std::vector<cQueued> q = Queued(player);
    // The release takes the frame, detaches and takes it again.
    const std::vector<int> expected = {kTakeFrame, kAttachBone1, -kPlayerLinkSignal, kTakeFrame, kDetach, kTakeFrame,
                                       kTakeFrame};
    ASSERT_EQ(q.size(), expected.size());
    for (std::size_t i = 0; i < q.size(); ++i) {
        EXPECT_EQ(q[i].kind, expected[i]) << i;
        // Paired requests carry the serpent's serial, which names the body that sent them. The one
        // plain command, third in the list, carries a signal number and is checked separately.
        if (q[i].kind > 0) {
            EXPECT_EQ(static_cast<std::uint32_t>(q[i].value), e->serial) << i;
        }
    }
    EXPECT_EQ(q[2].value, 2) << "the struggle's end answers 2";
    // Started at (3, -12): the start spot (0, -2, -25), then the nearest
    // release spot (14.1, -16) and final spot (12.9, -12.4).
    EXPECT_NEAR(e->Position().x, 12.9f, 1e-4f);
    EXPECT_NEAR(e->Position().z, -12.4f, 1e-4f);
}

// The ride's props retired under it (by anyone) end their stages: no
// command is queued for a retired prop, and the ride runs to its end.
TEST_F(Em0020RideTest, APropRetiredDuringTheRideGetsNoMoreStages)
{
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    e->hp = e->maxHp = 10000;
    e->SetAction(cObj::kModeNormal, S::kActRide, 0, 0);
    Frame(*e);
    player.hold.linkState = 1;
    // Brings the ride to its step 3 before the props are set by hand, so the handles filled below
    // are the ones the remaining steps use.
    while (e->action == S::kActRide && e->step < 3)
        Frame(*e);
    // The props as the ride made them (this world has no load area for
    // the object manager's creation).
    ObjSpawnInfo spawn;
    spawn.variant = 6;
    cObj* props[2] = {world.Make(0x60062, spawn, false), nullptr};
    spawn.variant = 1;
    props[1] = world.Make(0x60063, spawn, false);
    ASSERT_NE(props[0], nullptr);
    ASSERT_NE(props[1], nullptr);
    e->pairedProps[0].Set(props[0]);
    e->pairedProps[2].Set(props[1]);
    // Only the first prop is retired, and the second stays live. The pointer is still used below
    // as the address whose queue is drained.
    props[0]->Retire();
    const int before = ObjCommandQueue::Pending();
    while (e->action == S::kActRide)
        Frame(*e);
    EXPECT_EQ(e->action, S::kActDowned);
    int forRetired = 0;
    // Drain hands each command waiting for this one object to the callback. The lambda captures
    // nothing, so the counter travels through the void pointer, and its count is the number of
    // commands sent to the retired prop.
    ObjCommandQueue::Drain(
        *props[0], [](cObj&, const ObjCommandQueue::cCommand&, void* n) { ++*static_cast<int*>(n); }, &forRetired);
    EXPECT_EQ(forRetired, 0);
    EXPECT_GT(ObjCommandQueue::Pending(), before) << "the live prop got its stage and speed";
}

// The ride's frames on one worker beside three soldiers reading the player
// on three others: the serpent writes the player only through its queue
// (the race detector's pass checks it), drained after each frame.
TEST_F(Em0020RideTest, TheRideRunsBesideThreeSoldiersOnOtherWorkers)
{
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    e->hp = e->maxHp = 10000;
    std::vector<cObj*> soldiers;
    // The soldiers stand at x 0, 2 and 4, z 6, which is 4 units short of the player in z.
    for (int i = 0; i < 3; ++i) {
        em0000* s = world.Soldier();
        ASSERT_NE(s, nullptr);
        s->Position() = At(2.0f * static_cast<float>(i), 0.0f, 6.0f);
        soldiers.push_back(s);
    }
    e->SetAction(cObj::kModeNormal, S::kActRide, 0, 0);
    player.hold.linkState = 1;
    int frames = 0;
    for (; frames < 600 && e->action == S::kActRide; ++frames) {
        // New threads each frame: four bodies update at once, then all are joined before anything
        // else touches them.
        std::vector<std::thread> workers;
        workers.emplace_back([e] {
            // The slot belongs to the calling thread, so it is set inside the worker. The serpent
            // takes the first move-job slot and the soldiers the next three, and no two workers
            // share one.
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
            e->Update();
        });
        for (int w = 0; w < 3; ++w)
            workers.emplace_back([&soldiers, w] {
                // The loop's w is captured by value. By reference, a thread could read it after
                // the loop has moved on, and then update the wrong soldier under the wrong slot.
                Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + 1 + w);
                soldiers[static_cast<std::size_t>(w)]->Update();
            });
        for (std::thread& t : workers)
            t.join();
        // PostUpdate and the draining of the queue run after the joins, on the test's thread
        // alone, so they cannot overlap a worker's read of the player.
        e->PostUpdate();
        for (cObj* s : soldiers)
            s->PostUpdate();
        TakeCommands(player);
    }
    EXPECT_NE(e->action, S::kActRide) << frames;
    // The struggle alone takes 240 frames, so an ending sooner would mean the ride was cut short.
    // The loop's limit of 600 covers one that never ends.
    EXPECT_GT(frames, 240);
}

// The spot is chosen by distance from rideStart, not from the body's present place. In tables 1
// and 2 its yaw may be turned by half a circle to suit the body: at yaw -1.0 the answer is -1.57,
// 0.57 away, and not +1.57, 2.57 away.
TEST_F(Em0020RideTest, TheSpotsAreTheNearestToTheStartAndKeepTheBodyFacingRoughlyTheSameWay)
{
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    struct Case {
        float x, z, yaw;
        int table;
        float spotX, spotZ, spotYaw;
    };
    constexpr float kHalfPi = 1.5707964f, kPi = 3.14159265f;
    // The third case turns a spot yaw of 0 to pi, since the body's 3.0 is only 0.14 from it. The
    // last uses table 0, the start spot, which is not turned: body yaw 2.0 still gives 0, although
    // pi would be nearer.
    for (const Case& c : {Case{-5.0f, -4.0f, 1.0f, 1, -4.1f, -3.0f, kHalfPi},
                          Case{-5.0f, -4.0f, -1.0f, 1, -4.1f, -3.0f, kHalfPi - kPi},
                          Case{-20.0f, -41.0f, 3.0f, 2, -20.9f, -42.0f, 0.0f + kPi},
                          Case{0.0f, 0.0f, 2.0f, 0, 0.0f, -25.0f, 0.0f}}) {
        e->rideStart = At(c.x, 0.0f, c.z);
        e->Angles().y = c.yaw;
        D3DXVECTOR4 at;
        float yaw = 0.0f;
        ASSERT_TRUE(e->RideSpot(c.table, &at, &yaw));
        EXPECT_NEAR(at.x, c.spotX, 1e-4f) << c.x << " " << c.z;
        EXPECT_NEAR(at.z, c.spotZ, 1e-4f) << c.x << " " << c.z;
        // The difference is wrapped before it is compared, so yaws a full turn apart count as
        // equal.
        EXPECT_NEAR(WrapAngle(yaw - c.spotYaw), 0.0f, 1e-4f) << c.yaw;
    }
    em0020* other = world.Serpent(0);
    ASSERT_NE(other, nullptr);
    D3DXVECTOR4 at;
    float yaw = 0.0f;
    EXPECT_FALSE(other->RideSpot(1, &at, &yaw)) << "placement 0 has no spots";
}

// Placements 1 to 3 get the offer, and only with the first id and no other serpent of the fight
// about. The sign of an offer is noHitNotify going from 0 to 1.
TEST_F(Em0020RideTest, TheFinisherIsOfferedOnlyToTheLastDownedSerpentOfTheFightsPlacements)
{
    struct Case {
        std::uint32_t id;
        int placement;
        bool another;
        bool offered;
    };
    std::vector<Case> cases = {{S::kId, 1, false, true}, {S::kId, 2, false, true}, {S::kId, 3, false, true},
                               {S::kSecondId, 1, false, false}, {S::kId, 1, true, false}};
    for (int p : {4, 5, 6, 9, 12, 13})
        cases.push_back({S::kId, p, false, false});
    for (const Case& c : cases) {
        // Each case starts with a fresh target manager, so serpents from earlier cases cannot pass
        // for another one still in the fight.
        TargetManager::Reset();
        em0020* e = world.Serpent(c.placement, c.id);
        ASSERT_NE(e, nullptr);
        em0020* near = c.another ? world.Serpent(1) : nullptr;
        if (near != nullptr)
            near->Position() = At(0.0f, 0.0f, 40.0f);
        // Two units from the player at z 10, well inside the finisher's reach, so distance refuses
        // no case here. The second serpent stands 30 units beyond the player.
        e->Position() = At(0.0f, 0.0f, 8.0f);
        e->hp = 1;
        e->Activate();
        TargetManager::Update();
        e->downed = 1;
        // Cleared just before the call, so that a 1 afterwards can only come from the offer.
        e->noHitNotify = 0;
        e->OfferPlayerMoves();
        EXPECT_EQ(e->noHitNotify, c.offered ? 1 : 0) << c.id << " placement " << c.placement << " " << c.another;
        if (near != nullptr)
            near->Retire();
        e->Retire();
    }
}

TEST_F(Em0020RideTest, TheFinisherOfferNeedsTheGroundedPlayerWithinFiveUnits)
{
    struct Case {
        float dz;
        int grounded;
        int forced;
        bool offered;
    };
    for (const Case& c : {Case{4.0f, 1, 0, true}, Case{5.5f, 1, 0, false}, Case{4.0f, 0, 0, false},
                          Case{4.0f, 1, 1, false}}) {
        TargetManager::Reset();
        em0020* e = world.Serpent(1);
        ASSERT_NE(e, nullptr);
        // The player stands at z 10, so dz is the distance between them: 4 is inside the limit of
        // 5 and 5.5 outside. The last two cases keep the good distance and spoil one player
        // condition each.
        e->Position() = At(0.0f, 0.0f, 10.0f - c.dz);
        e->hp = 1;
        e->Activate();
        TargetManager::Update();
        player.grounded = c.grounded;
        player.forced = c.forced;
        e->downed = 1;
        e->noHitNotify = 0;
        e->OfferPlayerMoves();
        EXPECT_EQ(e->noHitNotify, c.offered ? 1 : 0) << c.dz << " " << c.grounded << " " << c.forced;
        e->Retire();
    }
}

TEST_F(Em0020RideTest, ThePerchedSerpentOffersTheRideAndSlowsTheWorldOncePerCooldown)
{
    em0020* e = world.Serpent(1);
    ASSERT_NE(e, nullptr);
    e->Position() = At(0.0f, 0.0f, 0.0f);
    e->Angles().y = 0.0f;
    e->Activate();
    // Position and yaw were written directly, so the matrices are brought up to date before the
    // offer looks for its point ahead of the body.
    e->UpdateMatrices();
    // Only the centre moves, and Position stays at z 10. The later move of the centre to 14 is
    // enough to end the offer, so the reach is measured to the centre.
    player.centre = At(0.0f, 0.0f, 5.0f);
    e->perching = 1;
    e->speedUpTimer = 10.0f;
    e->offerCooldown = 0.0f;
    e->OfferPlayerMoves();
    EXPECT_EQ(e->offerCooldown, 300.0f);
    // The first call has set the cooldown to 300, so this one, with all else unchanged, must queue
    // nothing.
    e->OfferPlayerMoves();
    std::vector<cQueued> q = Queued(player);
    ASSERT_EQ(q.size(), 1u) << "one slowed world within the cooldown";
    EXPECT_EQ(q[0].kind, -kPlayerSlowWorld);
    EXPECT_EQ(q[0].value, 40);
    // With the cooldown cleared, the missing speed-up is the only thing left that can refuse. In
    // the same way the speed-up is restored below, before the distance is tried.
    e->offerCooldown = 0.0f;
    e->speedUpTimer = 0.0f;
    e->OfferPlayerMoves();
    EXPECT_EQ(e->offerCooldown, 0.0f) << "no speed-up, no offer";
    player.centre = At(0.0f, 0.0f, 14.0f);
    e->speedUpTimer = 10.0f;
    e->OfferPlayerMoves();
    EXPECT_EQ(e->offerCooldown, 0.0f) << "beyond 8 units of the point ahead";
}

TEST_F(Em0020RideTest, TheFinisherPlacesItKillsItOnItsBlowAndLetsThePlayerGo)
{
    em0020* e = world.Serpent(2);
    ASSERT_NE(e, nullptr);
    e->hp = 1;
    // A yaw unlike the finisher's own, so the check for a quarter turn shows that entering the
    // action sets it.
    e->Angles().y = 0.7f;
    e->EnterPairedAction(S::kActFinisher, 0);
    EXPECT_EQ(e->action, S::kActFinisher);
    EXPECT_NEAR(e->Position().x, -3.4f, 1e-4f);
    EXPECT_NEAR(e->Position().z, -0.9f, 1e-4f);
    EXPECT_NEAR(e->Angles().y, 1.5707964f, 1e-5f);
    int frames = 0;
    bool killedInside = false;
    while (e->action == S::kActFinisher && frames < 1000) {
        Frame(*e);
        // Notes zero hit points only while the finisher is still running. Without the test of the
        // action, a death on the change to the defeat would pass as well.
        killedInside = killedInside || (e->action == S::kActFinisher && e->hp == 0);
        ++frames;
    }
    EXPECT_EQ(e->action, S::kActDefeat);
    EXPECT_EQ(e->parameter, 1) << "the defeat without its own effects";
    EXPECT_TRUE(killedInside) << "the blow's flag kills before the motion's end";
    EXPECT_EQ(e->meshGroupFlags[0], 1) << "flag 6 shows mesh group 2";
    EXPECT_EQ(e->defeated, 1);
    using namespace PlayerPairedRequest;
    const std::vector<cQueued> q = Queued(player);
    // The whole exchange is three requests: the frame is taken, then signals 1 and 2 follow in
    // that order. The test never sets linkState, so the finisher gets through without an answer.
    ASSERT_EQ(q.size(), 3u);
    EXPECT_EQ(q[0].kind, kTakeFrame);
    EXPECT_EQ(q[1].kind, kLinkSignal);
    EXPECT_EQ(q[1].value, 1);
    EXPECT_EQ(q[2].kind, kLinkSignal);
    EXPECT_EQ(q[2].value, 2);
}

TEST_F(Em0020RideTest, TheKillSceneFollowsThePlayerForFifteenFramesThenTakesIt)
{
    em0020* e = world.Serpent(9);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->action, S::kActKillScene);
    Hw::cDebugCapture log;
    std::vector<cQueued> all;
    for (int f = 0; f < 120; ++f) {
        // The player moves one unit in x before each frame, so equal x shows the serpent following
        // within the same frame. The last follow is frame 14 at x 14, where it must then stay
        // while the player walks on.
        player.Position() = At(1.0f * static_cast<float>(f), 0.0f, 5.0f);
        Frame(*e);
        EXPECT_GT(e->noDamageTimer, 0.0f);
        if (f < 15) {
            EXPECT_EQ(e->Position().x, player.Position().x) << f;
        } else if (f < 40) {
            EXPECT_EQ(e->Position().x, 14.0f) << f;
        }
        // Drained each frame and gathered, so the counts below cover the whole scene.
        for (const cQueued& q : Queued(player))
            all.push_back(q);
    }
    EXPECT_TRUE(GameFlags::Test(2, 0x20000000u));
    int slowed = 0, taken = 0;
    for (const cQueued& q : all) {
        if (q.kind == PlayerPairedRequest::kSlowWorldTenth) {
            // The request may come in more than one frame, so the test asks for at least one and
            // checks the value of each.
            ++slowed;
            EXPECT_EQ(q.value, 20);
        }
        if (q.kind == PlayerPairedRequest::kDieByEnemy) {
            ++taken;
            EXPECT_EQ(static_cast<std::uint32_t>(q.value), e->serial);
        }
    }
    EXPECT_GE(slowed, 1);
    EXPECT_GE(taken, 1);
    EXPECT_EQ(e->step, 2) << "the game over at the motion's end";
    EXPECT_NE(log.Text().find("[em0020] kill scene over"), std::string::npos);
}

// On a one-bone body without the family's motions (each ends at once)
// the three sequences still run to their ends.
TEST(Em0020BareRideTest, WithoutMotionsOrBoneOneTheSequencesRunToTheirEnds)
{
    // The first pack has a model with a single bone, and the second stands in for the family's
    // pack with 16 bytes that hold no motion. Code that reaches for bone 1 or waits for a motion
    // must cope with both.
    cSerpentWorld world(demodata::Em0020PackWith(demodata::Em0020Model(1)),
                        fixtures::BuildDat({{"a.bin", "bin", fixtures::Bytes(16, 1)}}));
    ASSERT_TRUE(world.packsReady);
    cRidePlayer player;
    player.Position() = player.centre = At(0.0f, 0.0f, 10.0f);
    gPlayer = &player;
    struct Case {
        int placement, action, ends;
    };
    // The kill scene has no following action. Its end is its own step 2, so its expected action is
    // itself and the loop below stops on the step instead.
    for (const Case& c : {Case{2, S::kActRide, S::kActDowned}, Case{2, S::kActFinisher, S::kActDefeat},
                          Case{9, S::kActKillScene, S::kActKillScene}}) {
        em0020* e = world.Serpent(c.placement);
        ASSERT_NE(e, nullptr);
        e->hp = e->maxHp = c.placement == 9 ? 0 : 10000;
        player.hold.linkState = 1;
        e->EnterPairedAction(c.action, 0);
        // The kill scene is put back to its first step, so that it runs from the start.
        if (c.action == S::kActKillScene)
            e->SetAction(cObj::kModeNormal, c.action, 0, 0);
        for (int f = 0; f < 400 && e->action == c.action && !(c.action == S::kActKillScene && e->step == 2); ++f) {
            e->timeScale = 1.0f;
            e->BeginFrame();
            e->Dispatch();
            e->UpdateJaw();
            TakeCommands(player);
        }
        EXPECT_EQ(e->action, c.ends) << c.action;
        if (c.action == S::kActKillScene) {
            EXPECT_EQ(e->step, 2);
        }
    }
    TakeCommands(player);
    // The player is a local here, with no fixture to tidy up, so the global is cleared before it
    // goes.
    gPlayer = nullptr;
}

} // namespace
