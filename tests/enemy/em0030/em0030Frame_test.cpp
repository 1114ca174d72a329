// The em0030's frame on its demo pack: the starts by its placement words,
// the hit intake (the hits that never kill, the damaged look, the split
// death by category), the crowd spacing, the dispatcher's guard, the
// children it tests first, and the one death every 30 frames claimed on
// five threads.

#include "enemy/em0030/Em0030World.h"
#include "enemy/ObjWorkerPool.h"

#include "enemy/em0030/em0030Roles.h"
#include "StubPlayerView.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjFactoryTable.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "obj/Player.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using em0030test::At;
using em0030test::cCrawlerWorld;

constexpr int kBitsetWord = 10;
// Flag bits are counted here from the top of the word: bit 3 is 0x80000000 >> 3 = 0x10000000.
constexpr std::uint32_t kDeathEveryBit = 0x80000000u >> 3;

// Each test gets a fresh world. The assertion in SetUp keeps the test body from running when the
// demo packs could not be built, so a failed load shows up as that and not as a null crawler later
// on.
class Em0030FrameTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(world.packsReady); }

    // A hit of the attacker's recorded on the body volume, then the intake.
    static int Hit(em0030& e, cGameObj* attacker, int type, int power)
    {
        cDmgWk& d = e.damageVolume();
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        // Both owner fields are written on each call because the body volume is the crawler's own
        // and is used again for the next hit. A null attacker stands for a hit nobody owns.
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return e.OnHit(d);
    }

    cCrawlerWorld world;
};

TEST_F(Em0030FrameTest, TheStartTypeAndFlagWordCGiveTheFirstAction)
{
    // One start and what the crawler must hold right after it is made, before any frame has run.
    struct Case {
        std::int32_t type;
        std::uint32_t wordC;
        int action, parameter, hp, threshold, noReaction;
        float commandTimer;
    };
    // The top four bits of word C choose a half and override the start type: 0x80000000 gives
    // parameter 0, 0x40000000 gives 1, 0x20000000 gives 2 and 0x10000000 gives 3. With two bits
    // set the higher one wins, so 0x30000000 gives 2. With word C at zero the type alone decides,
    // and types 0 and 6 start alike.
    const Case cases[] = {
        {0, 0, em0030::kActHide, 0, 1500, 2, 1, 0.0f},      {6, 0, em0030::kActHide, 0, 1500, 2, 1, 0.0f},
        {1, 0, em0030::kActAppear, 0, 1500, 2, 0, 0.0f},    {2, 0, em0030::kActHide, 0, 1500, 3, 1, 0.0f},
        {3, 0, em0030::kActStandStill, 0, 100, 2, 0, 0.0f}, {4, 0, em0030::kActDrop, 0, 1500, 2, 0, 60.0f},
        {5, 0, em0030::kActIdle, 0, 1500, 2, 0, 0.0f},      {1, 0x80000000u, em0030::kActHalf, 0, 0, 2, 0, 0.0f},
        {1, 0x40000000u, em0030::kActHalf, 1, 0, 2, 0, 0.0f}, {5, 0x20000000u, em0030::kActHalf, 2, 0, 2, 0, 0.0f},
        {0, 0x30000000u, em0030::kActHalf, 2, 0, 2, 0, 0.0f}, {1, 0x10000000u, em0030::kActHalf, 3, 0, 2, 0, 0.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        em0030* e = world.Crawler(At(x, 8.0f), c.type, 0, c.wordC);
        x += 3.0f;
        ASSERT_NE(e, nullptr) << c.type;
        EXPECT_EQ(e->action, c.action) << c.type << " " << c.wordC;
        EXPECT_EQ(e->parameter, c.parameter) << c.type << " " << c.wordC;
        EXPECT_EQ(e->hp, c.hp) << c.type << " " << c.wordC;
        EXPECT_EQ(e->wakeThreshold, c.threshold) << c.type;
        EXPECT_EQ(e->noReaction, c.noReaction) << c.type;
        EXPECT_FLOAT_EQ(e->commandTimer, c.commandTimer) << c.type;
        // A half is what is left of a crawler already killed, so it starts with 0 hit points and
        // with its drops and combo bonus marked as given. Without those marks one kill could pay
        // out twice.
        if (c.wordC != 0) {
            EXPECT_EQ(e->weapons[0].Get(), nullptr) << "a half has no blades";
            EXPECT_EQ(e->weapons[1].Get(), nullptr);
            EXPECT_EQ(e->currencyDropped, 1u);
            EXPECT_EQ(e->itemDropped, 1u);
            EXPECT_EQ(e->comboBonusGiven, 1u);
            EXPECT_EQ(e->maxHp, 1500) << "the maximum stays";
        }
    }
    // Type 3, the one that starts with 100 hit points, must also turn away attack type 328 from
    // its first frame.
    em0030* standing = world.Crawler(At(0, -8.0f), 3);
    ASSERT_NE(standing, nullptr);
    EXPECT_EQ(standing->damageVolume().IsRejectType(328), 1);
}

TEST_F(Em0030FrameTest, PlacementWordBSetsTheWaitAndTheNoClimbWords)
{
    // The two bits of word B are tried on separate crawlers, so that each can be seen to leave the
    // other's field alone: 0x40000000 sets the wait and not the climb ban, 0x80000000 bans
    // climbing and leaves the timed state enabled.
    em0030* waits = world.Crawler(At(0, 8.0f), 0, 0x40000000u);
    em0030* clings = world.Crawler(At(3, 8.0f), 1, 0x80000000u);
    ASSERT_NE(waits, nullptr);
    ASSERT_NE(clings, nullptr);
    EXPECT_EQ(waits->waitForPlayer, 1);
    EXPECT_EQ(waits->noClimb, 0);
    EXPECT_EQ(waits->timedStateEnable, 0u) << "a waiting crawler never rages";
    EXPECT_EQ(clings->noClimb, 1);
    EXPECT_EQ(clings->timedStateEnable, 1u);
}

TEST_F(Em0030FrameTest, HitsThatNeverKillLeaveOneHitPointAndTheHitReaction)
{
    cGameObj* player = world.Player(At(0, 0));
    ASSERT_NE(player, nullptr);
    // The power equals the full 1500 hit points, so plain subtraction would reach 0. These types
    // must stop at 1 and go to the hit reaction instead of the death.
    for (int type : {18, 66, 67, 78, 264}) {
        em0030* e = world.Crawler(At(float(type % 7), 4.0f), 5);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Hit(*e, player, type, 1500), 1);
        EXPECT_EQ(e->hp, 1) << type;
        EXPECT_EQ(e->action, em0030::kActHit) << type;
    }
    // The counterpart: the same power with an ordinary type, 11, does kill. Without it the loop
    // above would also pass if no hit could ever kill.
    em0030* killed = world.Crawler(At(-4, 4.0f), 5);
    ASSERT_NE(killed, nullptr);
    Hit(*killed, player, 11, 1500);
    EXPECT_EQ(killed->hp, 0);
    EXPECT_EQ(killed->action, em0030::kActDeath);
}

TEST_F(Em0030FrameTest, TheDamagedLookComesOnceAtThirtyPercentAndEndsTheBodyEffect)
{
    em0030* e = world.Crawler(At(0, 4.0f), 5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->bodyEffectOn, 1);
    // The limit is 30 % of 1500, which is 450, and it is inclusive: 451 must change nothing, 450
    // must switch the mesh set and stop the body effect.
    e->hp = 451;
    e->UpdateDamagedLook(0);
    EXPECT_EQ(e->damagedBits, 0u) << "451 of 1500 is above 30 %";
    EXPECT_EQ(e->meshCtrl().GetCurrent(), 0);
    e->hp = 450;
    e->UpdateDamagedLook(0);
    EXPECT_EQ(e->damagedBits, 0x80000000u);
    EXPECT_EQ(e->meshCtrl().GetCurrent(), 1);
    EXPECT_EQ(e->bodyEffectOn, 0);
    // A zero maximum shows nothing.
    em0030* zero = world.Crawler(At(3, 4.0f), 5);
    ASSERT_NE(zero, nullptr);
    // With both at zero a bare comparison would find 0 at or below 30 % of 0 and show the damage,
    // so the zero maximum needs a case of its own.
    zero->hp = zero->maxHp = 0;
    zero->UpdateDamagedLook(0);
    EXPECT_EQ(zero->damagedBits, 0u);
}

TEST_F(Em0030FrameTest, ACuttingKillSplitsItIntoTwoHalvesInOnePose)
{
    cGameObj* player = world.Player(At(0, 0));
    struct Case {
        int type;
        std::uint32_t own, other;
        int parameter, otherParameter, ownBit, otherBit;
    };
    // The attack type decides the cut, and the cut decides which pair of flag bits the two halves
    // share. Type 68 leaves the killed one with bit 28 (0x10000000, parameter 3) and gives the
    // other bit 29 (0x20000000, parameter 2). Type 55 uses bits 30 and 31 the same way, with
    // parameters 1 and 0. The bits are counted from the bottom here.
    const Case cases[] = {{68, 0x10000000u, 0x20000000u, 3, 2, 28, 29}, {55, 0x40000000u, 0x80000000u, 1, 0, 30, 31}};
    float x = 0.0f;
    for (const Case& c : cases) {
        em0030* e = world.Crawler(At(x, 4.0f), 5);
        x += 5.0f;
        ASSERT_NE(e, nullptr);
        // The capture has to exist before the hit, since the split is reported while the hit is
        // taken in. Being local to the loop, it holds the text of this case alone.
        Hw::cDebugCapture capture;
        Hit(*e, player, c.type, 5000);
        EXPECT_EQ(e->hp, 0);
        EXPECT_EQ(e->action, em0030::kActHalf) << c.type;
        EXPECT_EQ(e->parameter, c.parameter);
        EXPECT_EQ(e->spawnWordC & 0xf0000000u, c.own);
        EXPECT_EQ(e->currencyDropped, 1u) << "the killed one drops now";
        char line[40];
        // For type 68 the expected text is "[em0030] split 28 29": the killed one's bit first,
        // then the other half's.
        std::snprintf(line, sizeof line, "[em0030] split %d %d", c.ownBit, c.otherBit);
        EXPECT_NE(capture.Text().find(line), std::string::npos) << capture.Text();
        // The other half starts from its flag word as any half does.
        em0030* other = world.Crawler(At(x, 4.0f), 5, 0, c.other);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->action, em0030::kActHalf);
        EXPECT_EQ(other->parameter, c.otherParameter);
    }
}

TEST_F(Em0030FrameTest, TheCrowdSpacingFollowsTheTargetsNearerThePlayer)
{
    em0030* alone = world.Crawler(At(0, 30.0f), 5);
    ASSERT_NE(alone, nullptr);
    // Steps once before any player exists, to pin the values used without one: both squared
    // distances stay at 25 and the spacing at its smallest.
    cCrawlerWorld::Step(*alone);
    EXPECT_FLOAT_EQ(alone->spacingDistSq, 1.44f) << "no player";
    EXPECT_FLOAT_EQ(alone->playerDistSq, 25.0f);
    EXPECT_FLOAT_EQ(alone->playerRangeSq, 25.0f);
    ASSERT_NE(world.Player(At(0, 0)), nullptr);
    cCrawlerWorld::Step(*alone);
    // All these distances are squares, so a crawler 30 units away reads 900.
    EXPECT_NEAR(alone->playerDistSq, 900.0f, 1.0f);
    // Indexed by the number of targets nearer to the player. The values are the squares of 1.2, 8,
    // 12 and 15 units, and from three targets on the spacing stays at 225.
    const float spacing[] = {1.44f, 64.0f, 144.0f, 225.0f, 225.0f, 225.0f};
    for (int n = 0; n < 6; ++n)
        EXPECT_FLOAT_EQ(em0030::SpacingFor(n), spacing[n]) << n;
}

// The pulse swells the sacs (bones 10 and 11) in turn: the first scale in
// x, then the second in y, each down to 0.5, up to 2 and back to 1.
TEST_F(Em0030FrameTest, ThePulseScalesBothSacsThroughTheirSwells)
{
    em0030* e = world.Crawler(At(0, 30.0f), 5);
    ASSERT_NE(e, nullptr);
    cModelNode* sacs[2] = {e->GetBone(10), e->GetBone(11)};
    ASSERT_NE(sacs[0], nullptr);
    ASSERT_NE(sacs[1], nullptr);
    e->timeScale = 1.0f;
    // Both extremes start at the resting scale of 1, so a sac that never moves fails the checks at
    // the end.
    float low[2] = {1.0f, 1.0f}, high[2] = {1.0f, 1.0f};
    for (int frame = 0; frame < 80; ++frame) {
        e->UpdateBonePulse();
        // Both bones carry the same pair of scales at any moment, the first in x and the second in
        // y. That is why one sac is enough to follow each axis below.
        for (cModelNode* sac : sacs) {
            EXPECT_EQ(sac->scale.x, e->pulseScaleA);
            EXPECT_EQ(sac->scale.y, e->pulseScaleB);
        }
        low[0] = std::min(low[0], sacs[0]->scale.x);
        high[0] = std::max(high[0], sacs[0]->scale.x);
        low[1] = std::min(low[1], sacs[1]->scale.y);
        high[1] = std::max(high[1], sacs[1]->scale.y);
    }
    for (int i = 0; i < 2; ++i) {
        // Compared exactly, not within a tolerance: a swell has to land on its end values, so a
        // step that overshoots 0.5 or 2 is an error.
        EXPECT_EQ(low[i], 0.5f) << i;
        EXPECT_EQ(high[i], 2.0f) << i;
    }
}

TEST_F(Em0030FrameTest, AnActionOutsideTheTableRunsActionZeroNegativeOnesToo)
{
    em0030* e = world.Crawler(At(0, 4.0f), 5);
    ASSERT_NE(e, nullptr);
    // Values past the end and before the start. The action is signed, so a check against the upper
    // bound alone would let -1 through and index in front of the table.
    for (std::int32_t bad : {25, 1000, -1, -25}) {
        // Written straight into the field, so that the bad number reaches the dispatcher
        // unchanged.
        e->action = bad;
        e->step = 0;
        e->RunAction();
        EXPECT_EQ(e->action, em0030::kActStartUp) << bad;
    }
}

TEST_F(Em0030FrameTest, ARetiredBladeIsLetGoOfAndItsReleaseStaysSafe)
{
    em0030* e = world.Crawler(At(0, 4.0f), 5);
    ASSERT_NE(e, nullptr);
    // The blade is built by hand, in the order it needs: made by the factory, given its id and
    // build context, and only then initialised.
    cObj* blade = ObjFactoryCreate(ObjManager::Heap(), 0x30200);
    ASSERT_NE(blade, nullptr);
    blade->objId = 0x30200;
    blade->buildContext = &ObjManager::BuildContext();
    ASSERT_EQ(blade->Init(), 1) << "wp0200.dat";
    e->weapons[0].Set(blade);
    // One blade sits in both slots, so a single destruction has to clear two references.
    e->weapons[1].Set(blade);
    blade->Retire();
    blade->Destroy(true);
    EXPECT_EQ(e->weapons[0].Get(), nullptr) << "the reference clears itself when the blade goes";
    EXPECT_EQ(e->weapons[1].Get(), nullptr);
    // With both slots empty, each of these calls has to cope with a missing blade. Nothing is
    // expected of their results; the test is that they run to the end.
    e->SetMeshFloatPair(0.5f, 0.5f);
    e->Disable();
    e->Enable();
    e->Release();
}

TEST_F(Em0030FrameTest, UnderBitThreeFiveCrawlersDieOneEveryThirtyFramesOnFiveThreads)
{
    std::vector<em0030*> room;
    for (int i = 0; i < 5; ++i) {
        em0030* e = world.Crawler(At(static_cast<float>(3 * i), 5), 5);
        ASSERT_NE(e, nullptr);
        // hitStopFrames is a pointer to member, hence the ->* form. Each crawler starts with no
        // hit stop pending.
        e->*em0030Roles::hitStopFrames = 0.0f;
        room.push_back(e);
    }
    GameFlags::SetBits(kBitsetWord, kDeathEveryBit);
    // 150 frames leave room for five deaths 30 frames apart. The crawlers are updated by several
    // workers at once, so two of them may ask for the same death slot in the same frame.
    const std::vector<int> diedAt = enemytest::DeathFramesOnWorkers(room, em0030::kActDeath, 150);
    ASSERT_EQ(diedAt.size(), 5u);
    // The gaps are checked and not the frames themselves, so the first death may come at any time.
    // Two crawlers that both claimed one slot would show a gap of 0.
    for (std::size_t i = 1; i < diedAt.size(); ++i)
        EXPECT_EQ(diedAt[i] - diedAt[i - 1], 30) << i;
}

// A player whose view answers the hold permission it is given and keeps
// the enemy actions offered to it.
class cHoldPlayer : public cStubPlayerView {
public:
    int HoldPermission() const override { return permission; }
    void OfferEnemyAction(int action, cGameObj*, cGameObj*) override { offers.push_back(action); }
    int permission = 0;
    std::vector<int> offers;
};

// The swing's blades strike with target filter 0 (not the enemies' own
// side), the thrown body's burst with 1.
TEST_F(Em0030FrameTest, TheSwingsVolumesUseFilterZeroAndTheBurstOne)
{
    em0030* e = world.Crawler(At(0, 4.0f), 5);
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    ASSERT_EQ(e->PlayMotion(0x007, 0.0f, 0, true), 1);
    // Runs the motion on to a frame inside its attack window; the volume is filled in from the
    // sequence by the call that follows.
    for (int f = 0; f < 6; ++f)
        e->motion.Update();
    e->UpdateSeqAttacks();
    EXPECT_EQ(e->seqAttackVolume(0).attackType, 331) << "the window is active";
    EXPECT_EQ(e->seqAttackVolume(0).targetFilter, 0);
    e->SetBurstVolume();
    EXPECT_EQ(e->burstVolume().targetFilter, 1);
}

// The player's blow stops the hit for its own attack type's frames,
// whatever the player's action; at full gauge the crawler becomes the
// player's last enemy hit (through its queue).
TEST_F(Em0030FrameTest, APlayersBlowStopsByItsTypeAndAtFullGaugeMarksTheCrawler)
{
    cHoldPlayer player;
    player.hp = 100;
    gPlayer = &player;
    // The gauge is global, so it is kept here and put back at the end for the tests that follow.
    const float gauge = gGameProgress.gauge;
    // 400 is the full gauge and 399 is just under it, so the pair pins the limit as inclusive.
    for (float g : {400.0f, 399.0f}) {
        em0030* e = world.Crawler(At(g > 399.5f ? 0.0f : 3.0f, 4.0f), 5);
        ASSERT_NE(e, nullptr);
        gGameProgress.gauge = g;
        player.action = 0;
        // Cleared first, so that the 9 frames expected below can come only from this blow.
        e->hitStopLength = 0.0f;
        cDmgWk& d = e->damageVolume();
        // The volume's world position must be current before the blow is placed on it; the sphere
        // is so small that a stale centre could miss.
        d.UpdateWorld();
        cAtHit blow;
        blow.SetTypePower(22, 100, 0.0f);
        blow.SetSphere(1, &player.hitOwner, d.worldA, 0.05f);
        blow.UpdateWorld();
        e->*em0030Roles::hitStopFrames = 0.0f;
        // Empties the player's queue before the hit, so that the commands read afterwards are
        // those this update sent.
        enemytest::TakeCommands(player);
        e->PreUpdate();
        blow.Reset();
        EXPECT_FLOAT_EQ(e->hitStopLength, 9.0f) << "type 22's stop";
        bool marked = false;
        // The mark travels as a command and not as a direct write. The serial is compared too, so
        // a mark for some other object doesn't count.
        for (const auto& c : enemytest::TakeCommands(player))
            marked = marked || (c.command == kPlayerOfferedTarget && static_cast<std::uint32_t>(c.value) == e->serial);
        EXPECT_EQ(marked, g >= 400.0f) << g;
    }
    gGameProgress.gauge = gauge;
    // The player object is local to this test, so the global pointer must not outlast it.
    gPlayer = nullptr;
}

// A stunned crawler offers its hold only while the player's hold
// permission is set.
TEST_F(Em0030FrameTest, TheStunnedHoldNeedsThePlayersHoldPermission)
{
    cHoldPlayer player;
    player.hp = 100;
    gPlayer = &player;
    em0030* e = world.Crawler(At(0, 4.0f), 5);
    ASSERT_NE(e, nullptr);
    e->Activate();
    e->stunTimer = 30.0f;
    for (int permission : {0, 1}) {
        player.permission = permission;
        // The offers pile up in the stub, so they are emptied before each permission is tried. The
        // comparison then demands exactly one offer or none.
        player.offers.clear();
        e->UpdatePrompt();
        EXPECT_EQ(player.offers, permission != 0 ? std::vector<int>{em0030::kStunnedHoldAction} : std::vector<int>{})
            << permission;
    }
    gPlayer = nullptr;
}

TEST(Em0030HitCues, EachAttackTypeHasItsCueAndSlowMotionItsOwn)
{
    struct Case {
        int type, cue, slow;
    };
    // Slow motion doesn't change each cue: type 0 keeps 14 and type 3 keeps 32, while type 12 goes
    // from 29 to 31 and type 47 from 16 to 33. Types 8, 1000 and -1 share 12 and 31, so numbers
    // out of range get a cue as well.
    const Case cases[] = {{0, 14, 14},   {4, 14, 14},   {3, 32, 32},   {6, 15, 15},   {12, 29, 31},  {20, 29, 31},
                          {268, 29, 31}, {275, 29, 31}, {13, 17, 31},  {219, 17, 31}, {47, 16, 33},  {79, 16, 33},
                          {113, 19, 19}, {130, 35, 35}, {160, 35, 35}, {235, 27, 27}, {254, 27, 27}, {257, 28, 28},
                          {8, 12, 31},   {1000, 12, 31}, {-1, 12, 31}};
    for (const Case& c : cases) {
        EXPECT_EQ(em0030::HitCue(c.type, false), c.cue) << c.type;
        EXPECT_EQ(em0030::HitCue(c.type, true), c.slow) << c.type;
    }
}

} // namespace
