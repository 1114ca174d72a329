// The gun-wielding companion on our own packs: its start, the three ids'
// guns, the table's guard, the attack decision's bands, the gun period,
// the strings' chains on hits only, the jab loop, the flinch, the slide
// fall's damage, the death's wait on channel 2, the fall factor, the step
// it follows and the ledge it falls from, the ride's steering, and a model
// without the gun, marker and limb bones.

#include "enemy/PlainObjects.h"
#include "enemy/SoldierWorld.h"

#include "obj/EnemyPartnerCalls.h"
#include "fixtures/motion/Pl0041Packs.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjSpawnInfo.h"
#include "player/side/pl0041/pl0041.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Index 0 is the gun expected on kId, index 1 the one expected on both other ids. The gun test
// picks by position, so the order matters.
constexpr std::uint32_t kGunIds[] = {pl0041::kWp0030, pl0041::kWp0130};

// Each test gets its own world with one character, c, and one live foe. Tests either force a state
// with SetAction, whose third argument is the step to start from, or put the foe at a measured
// place and let the character decide. They then drive it frame by frame with Dispatch and read its
// fields and motion trace.
struct Pl0041Test : ::testing::Test {
    // Built before plain and destroyed after it, because members follow their declaration order.
    enemytest::cSoldierWorld w;
    static constexpr std::uint32_t kFoe = 0x2fff0, kHost = 0x2fff1;
    enemytest::cPlainObjects plain{{pl0041::kWp0030, pl0041::kWp0130, 0x60011, kFoe, kHost, pl0041::kPl004c},
                                   {pl0043::kId, 0x60004, pl0041::kId, pl0041::kPl0042, pl0041::kPl004f}};
    cGameObj* foe = nullptr;
    pl0041* c = nullptr;

    // The packs go in before the first object is made from them. A failed ASSERT here makes gtest
    // skip the test body, so tests may use c and foe without checking them again.
    void SetUp() override
    {
        ASSERT_TRUE(w.ready);
        ASSERT_TRUE(w.AddPack(fixtures::Pl0041Pack(), "pl0041.dat"));
        ASSERT_TRUE(w.AddPack(fixtures::Pl0041Pack(fixtures::kPl0041Bones, "em1000"), "pl0042.dat"));
        // pl004f's model lacks the gun, marker and limb bones.
        ASSERT_TRUE(w.AddPack(fixtures::Pl0041Pack(2, "em1002"), "pl004f.dat"));
        ASSERT_TRUE(w.AddPack(fixtures::Pl0043Pack(), "pl0043.dat"));
        // Opened before the creation so that the failure message below can show what was logged
        // when Make returns null.
        Hw::cDebugCapture log;
        c = Make(pl0041::kId);
        ASSERT_NE(c, nullptr) << log.Text();
        foe = dynamic_cast<cGameObj*>(w.Make(kFoe, ObjSpawnInfo{}));
        ASSERT_NE(foe, nullptr);
        foe->hp = foe->maxHp = 1000;
        foe->Activate();
        foe->UpdateMatrices();
        Channel2(1.0f);
    }
    void TearDown() override
    {
        // The hook is a global that the ride tests replace. TearDown also runs after a fatal
        // assertion, so the replacement cannot reach the next test.
        gEnemyPartnerCalls.em0603PointToward = savedPointToward;
        Channel2(1.0f);
    }
    // Read while the fixture is constructed, before SetUp or a test body can replace the hook.
    decltype(gEnemyPartnerCalls.em0603PointToward) savedPointToward = gEnemyPartnerCalls.em0603PointToward;
    // Channel 2's clock (unbound in this world: the game speed).
    static void Channel2(float scale)
    {
        // The scale is a global, which is why both SetUp and TearDown put it back to 1.
        GameSpeedScale = scale;
    }
    // Null means the creation failed or the object is no pl0041. The parameter travels in
    // spawnWordA, where 1 asks for the ride idle and 0 for the plain start.
    pl0041* Make(std::uint32_t id, std::uint32_t parameter = 0)
    {
        ObjSpawnInfo spawn;
        spawn.spawnWordA = parameter;
        auto* o = AsPl0041(w.Make(id, spawn));
        if (o != nullptr) {
            // The tests count in whole frames, so a new object starts at scale 1 with its matrices
            // up to date.
            o->timeScale = 1.0f;
            o->UpdateMatrices();
        }
        return o;
    }
    // The foe at (x, y, z) from the character at the origin, measured.
    void FoeAt(float x, float y, float z)
    {
        // These are world coordinates. They equal the offset from the character only while it
        // stands at the origin.
        foe->Position() = D3DXVECTOR4(x, y, z, 1.0f);
        foe->UpdateMatrices();
        // The target is set first, then the frame's start and the tracking refresh the
        // measurements that the attack decision reads. Moving the foe without these calls would
        // leave the old distance in place.
        c->target.Set(foe);
        c->PreUpdate();
        c->TrackTarget();
    }
    // The motions played since the mark.
    std::vector<int> Played(int from) const
    {
        return std::vector<int>(c->trace + from, c->trace + c->traceCount);
    }
    // Dispatches until the action leaves `action` (at most n frames).
    void RunWhile(std::int32_t action, int n = 400)
    {
        for (int i = 0; i < n && c->action == action; ++i)
            c->Dispatch();
    }
};

TEST_F(Pl0041Test, StartsWithItsNumbersInActionZeroOrEighteenAndItsHolder)
{
    EXPECT_EQ(c->hp, 3000);
    EXPECT_EQ(c->maxHp, 3000);
    EXPECT_EQ(c->currencyAmount, 5000);
    EXPECT_EQ(c->stunThreshold, 300.0f);
    EXPECT_EQ(c->volleyTimer, 60.0f);
    EXPECT_TRUE(c->IsAction(0, pl0041::kIdle));
    ASSERT_NE(c->Holder(), nullptr);
    EXPECT_NE(dynamic_cast<pl0043*>(c->Holder()), nullptr);
    // The parameter has to be there at creation, so a second character is made instead of changing
    // c.
    pl0041* riding = Make(pl0041::kId, 1);
    ASSERT_NE(riding, nullptr);
    EXPECT_TRUE(riding->IsAction(0, pl0041::kRideIdle)) << "spawn parameter 1 starts in ride idle";
}

TEST_F(Pl0041Test, OnlyPl0041CarriesWp0030Guns)
{
    const std::uint32_t ids[] = {pl0041::kId, pl0041::kPl0042, pl0041::kPl004f};
    for (std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        // SetUp already made the kId character; the other two ids are created here from their own
        // packs.
        pl0041* o = id == pl0041::kId ? c : Make(id);
        ASSERT_NE(o, nullptr);
        for (int k = 0; k < pl0041::kGuns; ++k) {
            // This holds for kPl004f as well: its model has no gun bones, yet its guns must exist.
            ASSERT_NE(o->Gun(k), nullptr);
            EXPECT_EQ(o->Gun(k)->objId, id == pl0041::kId ? kGunIds[0] : kGunIds[1]);
        }
    }
}

// pl004f alone wears its costume part pl004c (on bone 6, which the
// fixture's pl004f model lacks) and runs its cloth 5 at the side stiffness
// 0.02.
TEST_F(Pl0041Test, OnlyPl004fWearsItsCostumePartAndStiffensItsFifthCloth)
{
    const std::uint32_t ids[] = {pl0041::kId, pl0041::kPl0042, pl0041::kPl004f};
    for (std::uint32_t id : ids) {
        SCOPED_TRACE(id);
        pl0041* o = id == pl0041::kId ? c : Make(id);
        ASSERT_NE(o, nullptr);
        // A dynamic_cast of null gives null, so an id without a costume part reaches the check in
        // the else branch without a special case.
        const auto* part = dynamic_cast<const cGameObj*>(o->costume.Get());
        const auto* cloth5 = static_cast<const cCloth*>(o->Member(ObjMem::Cloth, 5));
        ASSERT_NE(cloth5, nullptr);
        if (id == pl0041::kPl004f) {
            ASSERT_NE(part, nullptr);
            EXPECT_EQ(part->objId, pl0041::kPl004c);
            EXPECT_EQ(cloth5->sideStiffness, 0.02f);
        } else {
            EXPECT_EQ(part, nullptr);
            // The other ids only have to differ from 0.02; their own stiffness is not fixed by
            // this test.
            EXPECT_NE(cloth5->sideStiffness, 0.02f);
        }
    }
}

TEST_F(Pl0041Test, AnActionOutsideTheTableRunsActionZeroAndStaysThere)
{
    // Values on both sides of the table are tried, since the action is signed and -1 would
    // otherwise index in front of it.
    for (std::int32_t a : {27, 40, -1}) {
        c->SetAction(0, a, 0, 0);
        c->Dispatch();
        // The stored action itself must become kIdle, not just behave like it, so the bad value
        // does not survive into the next frame.
        EXPECT_EQ(c->action, pl0041::kIdle) << a;
        EXPECT_EQ(c->lastMotion, 0x000);
    }
}

TEST_F(Pl0041Test, TheAttackDecisionKeepsItsBandsEdgesExcluded)
{
    // The mode is handed to DecideAttack and volley is the timer's value beforehand. The result is
    // the return value, and action is what must be running afterwards, with -1 for any of the four
    // strings.
    struct cCase {
        float x, y, z;
        int mode;
        float volley;
        int result;
        std::int32_t action;
    };
    // The edges 3.5, 6 and 8 and their squares 12.25, 36 and 64 are exact in a float, so these
    // rows really test whether equality counts as inside. A distance of 8.01 squares to about
    // 64.16 and lies just beyond. The row at height 0.6 and depth 2.4 squares to 6.12, well under
    // 12.25.
    const cCase cases[] = {
        {0.0f, 0.0f, 8.0f, 0, 0.0f, 0, pl0041::kIdle},      // exactly 8: no volley
        {0.0f, 0.0f, 8.01f, 0, 0.0f, 1, pl0041::kVolley},   // beyond: the volley
        {0.0f, 0.0f, 8.01f, 0, 10.0f, 0, pl0041::kIdle},    // waiting after a volley
        {0.0f, 0.6f, 2.4f, 0, 60.0f, 0, pl0041::kIdle},     // neither level nor above, inside 3.5
        {0.0f, 0.0f, 3.5f, 2, 60.0f, 0, pl0041::kIdle},     // squared 12.25
        {0.0f, 0.0f, 6.0f, 2, 60.0f, 0, pl0041::kIdle},     // squared 36
        {0.0f, 0.0f, 5.0f, 2, 60.0f, 1, pl0041::kDash},     // mode 2 in the band
        {0.0f, 0.0f, 5.0f, 1, 60.0f, 0, pl0041::kIdle},     // melee only
        {0.0f, 0.0f, 1.0f, 0, 60.0f, 1, -1},                // close and level: a string
    };
    for (const cCase& k : cases) {
        SCOPED_TRACE(testing::Message() << k.z << " up " << k.y << " mode " << k.mode);
        // Each row needs a fresh start: an earlier volley leaves its timer at 300 and an earlier
        // dash leaves a cooldown of 600, and either could change the next decision.
        c->SetAction(0, pl0041::kIdle, 1, 0);
        c->rangedCooldown = 0.0f;
        c->volleyTimer = k.volley;
        FoeAt(k.x, k.y, k.z);
        EXPECT_EQ(c->DecideAttack(k.mode), k.result);
        // Which string is chosen is left open. The range check relies on kStringA to kStringD
        // being consecutive.
        if (k.action >= 0)
            EXPECT_EQ(c->action, k.action);
        else
            EXPECT_TRUE(c->action >= pl0041::kStringA && c->action <= pl0041::kStringD) << c->action;
        // Starting a volley reloads its own timer, and a timer still running blocks the next one,
        // as the row with 10 shows.
        if (k.action == pl0041::kVolley) {
            EXPECT_EQ(c->volleyTimer, 300.0f);
        }
        if (k.action == pl0041::kDash) {
            EXPECT_EQ(c->rangedCooldown, 600.0f);
        }
    }
    // Close and above, ahead: the launcher.
    c->SetAction(0, pl0041::kIdle, 1, 0);
    FoeAt(0.0f, 2.0f, 1.0f);
    // The launcher needs the foe ahead, so the character is turned toward it. The tracking then
    // runs again, because FoeAt measured with the old facing.
    c->Angles().y = c->GetAngleToPos(foe->Position());
    c->UpdateMatrices();
    c->PreUpdate();
    c->TrackTarget();
    EXPECT_EQ(c->DecideAttack(0), 1);
    EXPECT_EQ(c->action, pl0041::kLauncher);

    // The foe is close and level, a place that gave a string in the table above. With the hold
    // running the same place must give no attack.
    c->attackHold = 5.0f;
    FoeAt(0.0f, 0.0f, 1.0f);
    EXPECT_EQ(c->DecideAttack(0), 0) << "the hold drops the target";
    EXPECT_EQ(c->Target(), nullptr);
}

// AttackTypeOf is called without an object, so this test needs no fixture and builds no world.
TEST(Pl0041KindsTest, EachWindowKindGivesItsAttackTypeAndAnyOtherEleven)
{
    // Pairs of kind and attack type. The second row takes the neighbours just outside 1 to 6, a
    // negative and a large value, which all fall back to 11.
    const int cases[][2] = {{1, 16}, {2, 24}, {3, 36}, {4, 23}, {5, 35}, {6, 37},
                            {0, 11}, {7, 11}, {-1, 11}, {1000, 11}};
    for (const auto& k : cases)
        EXPECT_EQ(pl0041::AttackTypeOf(k[0]), k[1]) << k[0];
}

TEST_F(Pl0041Test, GunsFireEverySixFramesAndModeOneOnlyTheNamedSlot)
{
    c->SetupGunSlot(1, 0.0f, 0.0f, 0.0f, 1.2217305f, 1.0471976f);
    // One shot every 6 frames gives 90 / 6 = 15.
    for (int f = 0; f < 90; ++f)
        c->UpdateGuns(0, 0, 1.0f);
    EXPECT_EQ(c->gunSlots[1].shots, 15);
    c->ResetGunSlots();
    c->SetupGunSlot(1, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // Both slots are set up, so slot 1 stays silent because of the mode and not because it is
    // unused.
    c->SetupGunSlot(2, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f);
    // Read after the reset and the new setup, so the comparison holds whether or not these clear
    // the count.
    const int before = c->gunSlots[1].shots;
    // Mode 1 with slot 2 named: 12 frames at 6 a shot give 2 shots there and none in slot 1.
    for (int f = 0; f < 12; ++f)
        c->UpdateGuns(1, 2, 1.0f);
    EXPECT_EQ(c->gunSlots[1].shots, before);
    EXPECT_EQ(c->gunSlots[2].shots, 2);
}

TEST_F(Pl0041Test, AVolleyShootsAboutFifteenTimesAtItsTarget)
{
    FoeAt(0.0f, 0.0f, 20.0f);
    // The action is forced, so neither the distance band nor the volley timer has a say in the
    // start.
    c->SetAction(0, pl0041::kVolley, 0, 0);
    RunWhile(pl0041::kVolley);
    // The same 15 shots as 90 frames of firing at one shot every 6 frames.
    EXPECT_EQ(c->gunSlots[1].shots, 15);
    EXPECT_EQ(c->action, pl0041::kIdle);
}

TEST_F(Pl0041Test, AStringWithoutAHitClosesAndOnlyHitsChainOn)
{
    FoeAt(0.0f, 0.0f, 1.0f);
    c->SetAction(0, pl0041::kStringC, 0, 0);
    int mark = c->traceCount;
    RunWhile(pl0041::kStringC);
    // With no hit the string plays its opening and one closing motion, then returns to idle
    // instead of going on to the next part.
    EXPECT_EQ(Played(mark), (std::vector<int>{0x100, 0x101}));
    EXPECT_EQ(c->action, pl0041::kIdle);

    // A hit held on a sequence volume: 100, 11e, 1c8, then the launcher.
    c->SeqVolume(0).hit = 1;
    c->SetAction(0, pl0041::kStringC, 0, 0);
    mark = c->traceCount;
    RunWhile(pl0041::kStringC);
    EXPECT_EQ(Played(mark), (std::vector<int>{0x100, 0x11e, 0x1c8}));
    EXPECT_EQ(c->action, pl0041::kLauncher);
}

// String A's chain rests on its opening part's hit: a hit of the second
// part (or the closing ones) never raises the string's hit flag.
TEST_F(Pl0041Test, OnlyStringAsOpeningPartIsHitTested)
{
    FoeAt(0.0f, 0.0f, 1.0f);
    c->SeqVolume(0).hit = 1;
    // Each pair is a starting step and the flag expected after one frame. The volume reports a hit
    // in all three rows, so only the step can make the difference.
    for (const auto& [from, flagged] : {std::pair{0, 1}, std::pair{2, 0}, std::pair{4, 0}}) {
        SCOPED_TRACE(testing::Message() << "step " << from);
        c->SetAction(0, pl0041::kStringA, from, 0);
        // Cleared after SetAction, so that the 1 raised by the opening part cannot be mistaken for
        // a hit of a later one.
        c->stringHit = 0;
        c->Dispatch();
        EXPECT_EQ(c->stringHit, flagged);
    }
    c->SeqVolume(0).hit = 0;
}

TEST_F(Pl0041Test, TheJabLoopPlaysElevenJabsInItsOrder)
{
    c->SeqVolume(0).hit = 1;
    c->SetAction(0, pl0041::kStringD, 0, 0);
    const int mark = c->traceCount;
    // Sixteen motions are played in one action, so the limit is raised well above the default 400
    // frames.
    RunWhile(pl0041::kStringD, 2000);
    // Four motions lead in. The eleven jabs run from the first 0x154 to the last: every second one
    // is 0x154, and between them 0x155 and 0x156 take turns, beginning with 0x155. 0x15f closes
    // the string.
    const std::vector<int> expected = {0x100, 0x102, 0x104, 0x153, 0x154, 0x155, 0x154, 0x156, 0x154, 0x155,
                                       0x154, 0x156, 0x154, 0x155, 0x154, 0x15f};
    EXPECT_EQ(Played(mark), expected);
}

TEST_F(Pl0041Test, AHitDuringAnyStringFlinchesAtTheNextCheck)
{
    for (std::int32_t a = pl0041::kStringA; a <= pl0041::kStringD; ++a) {
        c->SetAction(0, a, 0, 0);
        // One frame runs before the hit, so the flinch interrupts a string under way and not one
        // that has yet to start.
        c->Dispatch();
        c->hitThisFrame = 1;
        c->Dispatch();
        EXPECT_EQ(c->action, pl0041::kFlinch) << a;
        // Only Dispatch is called here, not the end of the frame that clears this flag, so it is
        // lowered by hand before the next string.
        c->hitThisFrame = 0;
    }
}

TEST_F(Pl0041Test, StringBFindsItsUpperCaseMember)
{
    c->SetAction(0, pl0041::kStringB, 0, 0);
    const int mark = c->traceCount;
    RunWhile(pl0041::kStringB);
    // No hit is set in this test, so these three motions are what string B plays without one.
    EXPECT_EQ(Played(mark), (std::vector<int>{0x158, 0x159, 0x15A}));
}

TEST_F(Pl0041Test, AWaitForGroundEndsAfter360FramesInTheAir)
{
    // Reset before the capture, so that reports from earlier tests have no bearing on the text
    // searched for below.
    pl0041::ResetReports();
    Hw::cDebugCapture log;
    c->StartPose3();
    c->Dispatch();
    EXPECT_EQ(c->action, pl0041::kFall) << "in the air it waits";
    // The air time is set straight to the limit in place of 360 dispatched frames; the next frame
    // must give up waiting and land.
    c->airTime = pl0041::kAirLimit;
    c->Dispatch();
    EXPECT_EQ(c->action, pl0041::kLand);
    // Step 11 is the launcher's own wait for the ground, and it has to obey the same limit as the
    // plain fall.
    c->SetAction(0, pl0041::kLauncher, 11, 0);
    c->airTime = pl0041::kAirLimit;
    c->Dispatch();
    EXPECT_EQ(c->lastMotion, 0x13b) << "the launcher's landing";
    EXPECT_NE(log.Text().find("no ground after 360 frames"), std::string::npos) << log.Text();
}

TEST_F(Pl0041Test, ASlideFallOfFortyPointSevenFramesDealsFortyAndKnocksDown)
{
    c->SetAction(0, pl0041::kSlideFall, 1, 0);
    c->fallTimer = 40.7f;
    c->groundFlag = 1;
    c->Dispatch();
    // The fraction is dropped: 40.7 costs 40 and leaves 2960, where rounding would leave 2959.
    EXPECT_EQ(c->hp, 3000 - 40);
    EXPECT_EQ(c->action, pl0041::kKnockedDown);
    EXPECT_EQ(c->lastMotion, 0x410) << "from step 4";
}

TEST_F(Pl0041Test, DeathRetiresAfter121FramesOfChannelTwoAndWaitsWhileItStops)
{
    c->ForceDeath(0);
    // With the channel stopped, 200 dispatches, well over 121, must not bring the end nearer. This
    // shows that the wait counts scaled time and not calls.
    Channel2(0.0f);
    for (int f = 0; f < 200; ++f)
        c->Dispatch();
    EXPECT_FALSE(c->IsRetired());
    Channel2(1.0f);
    // The stopped frames added nothing, so a full count is still needed: 120 frames are one short,
    // and the next one retires it.
    for (int f = 0; f < 120; ++f)
        c->Dispatch();
    EXPECT_FALSE(c->IsRetired());
    c->Dispatch();
    EXPECT_TRUE(c->IsRetired());
    EXPECT_EQ(c->IsDefeated(), 1);
    EXPECT_EQ(c->Holder(), nullptr) << "its children go with it";
}

TEST_F(Pl0041Test, TheFallPullsHarderUpToOnePointTwoAndNoGravityMeansNoFall)
{
    // Rising gives a plain 1. The values at rest and in a fall fit 0.75 + 0.1 * (-speed /
    // gravity), held at 1.2: a fall of 0.03 with gravity 0.01 gives 0.75 + 0.3 = 1.05, and a fall
    // of 1.0 reaches the limit. Zero gravity gives 0, so no division by it may show through.
    EXPECT_EQ(pl0041::FallFactor(0.5f, 0.01f), 1.0f);
    EXPECT_FLOAT_EQ(pl0041::FallFactor(0.0f, 0.01f), 0.75f);
    EXPECT_FLOAT_EQ(pl0041::FallFactor(-0.03f, 0.01f), 1.05f);
    EXPECT_FLOAT_EQ(pl0041::FallFactor(-1.0f, 0.01f), 1.2f);
    EXPECT_EQ(pl0041::FallFactor(-1.0f, 0.0f), 0.0f);
    c->gravity = 0.0f;
    c->jumpVelocity = D3DXVECTOR4(0.0f, -0.1f, 0.0f, 1.0f);
    c->ApplyVelocity();
    // An exact comparison: with no gravity the falling speed must come through unchanged, neither
    // pulled nor damped.
    EXPECT_EQ(c->jumpVelocity.y, -0.1f);
}

TEST_F(Pl0041Test, AStepOfHalfAUnitIsFollowedAndAHigherLedgeDropsIt)
{
    struct cCase {
        float above;
        bool grounded;
    };
    for (const cCase k : {cCase{0.5f, true}, cCase{0.3f, true}, cCase{0.7f, false}}) {
        SCOPED_TRACE(k.above);
        c->Position() = D3DXVECTOR4(0.0f, k.above, 0.0f, 1.0f);
        // With the previous position equal to the current one, no movement enters the probe and
        // only the height above the floor decides.
        c->previousPosition = c->Position();
        // It has to start as grounded in each round, since the 0.7 case clears the flag. Following
        // a step down is tested for a standing character.
        c->groundFlag = 1;
        c->moveWord = 1;
        c->jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        c->UpdateMatrices();
        // The floor lies at height 0. From 0.3 and 0.5 the character is set down onto it, while
        // from 0.7 it loses the ground and is left to fall.
        EXPECT_EQ(c->ProbeGround(), k.grounded ? 1 : 0);
        EXPECT_EQ(c->groundFlag != 0, k.grounded);
        if (k.grounded) {
            EXPECT_NEAR(c->Position().y, 0.0f, 1.0e-3f);
        }
    }
}

// Tipped past the upright limit it rights itself only on steep ground; the
// wall-walk bit makes any ground steep, so it turns onto the floor's normal.
TEST_F(Pl0041Test, TheWallWalkBitTurnsItOntoAnyGround)
{
    for (const auto& [bits, turns] : {std::pair{0u, false}, std::pair{0x80000u, true}}) {
        SCOPED_TRACE(bits);
        GameFlags::Store(2, bits);
        D3DXMATRIX tilt;
        // Tipped by 1 radian, the up axis has cos 1, about 0.54, as its vertical part, which is
        // below the 0.7 asserted further down.
        D3DXMatrixRotationX(&tilt, 1.0f);
        c->SetRotationMatrix(tilt);
        // The inverse is refreshed by its own call, so it follows each direct change of the
        // rotation.
        c->RebuildInverseRotation();
        // Only 0.2 above the floor, within the step it follows, so the probe reports ground in
        // both rounds and the rotation alone differs.
        c->Position() = c->previousPosition = D3DXVECTOR4(0.0f, 0.2f, 0.0f, 1.0f);
        c->groundFlag = 1;
        c->moveWord = 1;
        c->jumpVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        c->UpdateMatrices();
        const float before = c->RotationMatrix()._22;
        ASSERT_LT(before, 0.7f);
        ASSERT_EQ(c->ProbeGround(), 1);
        // The vertical part grows toward 1 as the body rights itself. The small margin keeps
        // rounding from passing as a turn.
        EXPECT_EQ(c->RotationMatrix()._22 > before + 1.0e-4f, turns);
    }
    GameFlags::Store(2, 0);
}

TEST_F(Pl0041Test, AJumpWithAWallBehindLandsOnItAndWithoutOneOnTheGround)
{
    const float wallZ = -30.0f;
    // One unit in front of the wall, near enough for the jump to find it.
    c->Position() = c->previousPosition = D3DXVECTOR4(0.0f, 0.0f, wallZ + 1.0f, 1.0f);
    c->UpdateMatrices();
    c->SetAction(0, pl0041::kJump, 1, 0);
    // With the timer run out, the single Dispatch below must pick the landing at once.
    c->timer = 0.0f;
    c->groundFlag = 1;
    c->Dispatch();
    EXPECT_TRUE(c->IsAction(0, pl0041::kLand));
    EXPECT_EQ(c->parameter, 1) << "the wall's landing";
    EXPECT_NEAR(c->Position().z, wallZ, 0.1f);

    // From the origin the same wall is 30 units away, so the jump must choose the ground, which
    // parameter 0 marks.
    c->Position() = c->previousPosition = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    c->UpdateMatrices();
    c->SetAction(0, pl0041::kJump, 1, 0);
    c->timer = 0.0f;
    c->Dispatch();
    EXPECT_TRUE(c->IsAction(0, pl0041::kLand));
    EXPECT_EQ(c->parameter, 0);
}

TEST_F(Pl0041Test, ItsBodyMeshShowsTheEventGroupOnlyDuringCutScenes)
{
    // pl0041's mesh 0 is controller 0's group 0: the group of events.
    cModelMesh* mesh = c->GetMesh(0);
    ASSERT_NE(mesh, nullptr);
    c->PostUpdate();
    EXPECT_EQ(mesh->GetFlags() & cModelMesh::kShown, 0u);
    GameFlags::SetBits(2, 0x40000000u);
    // A target is given first, so the null check below shows that the cut-scene dropped it.
    c->target.Set(foe);
    c->PostUpdate();
    EXPECT_NE(mesh->GetFlags() & cModelMesh::kShown, 0u);
    EXPECT_EQ(c->Target(), nullptr) << "no target during a cut-scene";
    GameFlags::ClearWords(0, GameFlags::kWordCount);
}

TEST_F(Pl0041Test, TheRideSteersAtMostATenthAFrame)
{
    auto* host = dynamic_cast<cGameObj*>(w.Make(kHost, ObjSpawnInfo{}));
    ASSERT_NE(host, nullptr);
    host->hp = 100;
    host->Position() = host->centre = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
    host->UpdateMatrices();
    // The host's point toward anything: 5 short of its centre.
    gEnemyPartnerCalls.em0603PointToward = [](cGameObj&, const D3DXVECTOR4&) {
        return D3DXVECTOR4(0.0f, 0.0f, 15.0f, 1.0f);
    };
    c->RideOn(host, 3.0f);
    EXPECT_TRUE(c->IsAction(0, pl0041::kRideIdle));
    for (int f = 0; f < 60; ++f) {
        c->Dispatch();
        const D3DXVECTOR4& v = c->rideVelocity;
        // The limit applies to the length of the whole velocity, not to each axis. It is checked
        // between Dispatch, which steers, and RideMove, which moves the body. The small addition
        // allows for rounding.
        ASSERT_LE(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 0.1f + 1.0e-5f) << f;
        c->RideMove();
    }
}

// Standing upright and taking the target's up axis turn the body about its
// root bone: the root keeps its world place.
TEST_F(Pl0041Test, ItsAlignmentsTurnTheBodyAboutItsRootBone)
{
    FoeAt(0.0f, 0.0f, 3.0f);
    // Both alignments share one signature, so a member pointer lets them run through the same
    // checks.
    struct cCase {
        const char* name;
        void (pl0041::*align)();
    };
    for (const cCase k : {cCase{"upright", &pl0041::StandUpright}, cCase{"target's up", &pl0041::AlignToTargetUp}}) {
        SCOPED_TRACE(k.name);
        D3DXMATRIX tilt;
        // At 1.2 radians the vertical part of the up axis is about 0.36. The foe stands upright,
        // so both alignments must bring it to 1.
        D3DXMatrixRotationX(&tilt, 1.2f);
        c->SetRotationMatrix(tilt);
        c->RebuildInverseRotation();
        c->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
        c->UpdateMatrices();
        const cModelNode* root = c->GetBone(0);
        ASSERT_NE(root, nullptr);
        // The numbers are copied because the node's matrix changes with the body. A turn about the
        // object's own position would move a root bone that lies away from it.
        const D3DXVECTOR3 before(root->world._41, root->world._42, root->world._43);
        (c->*k.align)();
        EXPECT_NEAR(c->RotationMatrix()._22, 1.0f, 1.0e-3f);
        root = c->GetBone(0);
        EXPECT_NEAR(root->world._41, before.x, 1.0e-3f);
        EXPECT_NEAR(root->world._42, before.y, 1.0e-3f);
        EXPECT_NEAR(root->world._43, before.z, 1.0e-3f);
    }
}

// Knocked down, it lies along its target: the target's rotation, taken
// about its root bone.
TEST_F(Pl0041Test, KnockedDownItTakesItsTargetsRotationAboutItsRoot)
{
    D3DXMATRIX leaning;
    D3DXMatrixRotationZ(&leaning, 0.8f);
    foe->SetRotationMatrix(leaning);
    foe->RebuildInverseRotation();
    FoeAt(0.0f, 0.0f, 3.0f);
    c->SetAction(0, pl0041::kKnockedDown, 1, 0);
    c->Position() = D3DXVECTOR4(1.0f, 2.0f, 3.0f, 1.0f);
    c->UpdateMatrices();
    const cModelNode* root = c->GetBone(0);
    ASSERT_NE(root, nullptr);
    const D3DXVECTOR3 before(root->world._41, root->world._42, root->world._43);
    c->TakeTargetRotation();
    // Only the 3 by 3 rotation part is compared; the translation is covered by the root bone's
    // place.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(c->RotationMatrix().m[i][j], leaning.m[i][j], 1.0e-4f) << i << j;
    root = c->GetBone(0);
    EXPECT_NEAR(root->world._41, before.x, 1.0e-3f);
    EXPECT_NEAR(root->world._42, before.y, 1.0e-3f);
    EXPECT_NEAR(root->world._43, before.z, 1.0e-3f);
    D3DXMATRIX upright;
    D3DXMatrixIdentity(&upright);
    // The rotation is wiped and one frame run. Its sine term must come back from 0 to about -0.72,
    // so the action takes the target's rotation again while it runs.
    c->SetRotationMatrix(upright);
    c->RebuildInverseRotation();
    c->Dispatch();
    EXPECT_NEAR(c->RotationMatrix()._21, leaning._21, 1.0e-4f) << "every frame of the tumble";
}

// Riding, its back turns toward the side of the host it clings to, a
// tenth of the way and at most 30 degrees a frame.
TEST_F(Pl0041Test, RidingItTurnsItsBackAwayFromTheHost)
{
    auto* host = dynamic_cast<cGameObj*>(w.Make(kHost, ObjSpawnInfo{}));
    ASSERT_NE(host, nullptr);
    host->Position() = host->centre = D3DXVECTOR4(0.0f, 10.0f, 0.0f, 1.0f);
    host->UpdateMatrices();
    // The host's body point: straight above the character.
    gEnemyPartnerCalls.em0603PointToward = [](cGameObj&, const D3DXVECTOR4&) {
        return D3DXVECTOR4(0.0f, 5.0f, 0.0f, 1.0f);
    };
    c->RideOn(host, 3.0f);
    // Recomputed at each call from the yaw followed by the body's rotation. The third row of a
    // Direct3D rotation is the local z axis in the world, so its negative points out of the back.
    const auto back = [this] {
        D3DXMATRIX yaw;
        D3DXMatrixRotationY(&yaw, c->Angles().y);
        const D3DXMATRIX world = yaw * c->RotationMatrix();
        return D3DXVECTOR3(-world._31, -world._32, -world._33);
    };
    float previous = back().y;
    EXPECT_NEAR(previous, 0.0f, 1.0e-4f);
    // A tenth of the quarter turn down: 9 degrees.
    ASSERT_EQ(c->RideMove(), 1);
    // A tenth of 90 degrees is 9, or 0.157 radians, so the back's height goes from 0 to about
    // -0.156. That is far under the cap of 30 degrees, which plays no part here.
    EXPECT_NEAR(back().y, -std::sin(0.15707964f), 0.01f);
    // Each frame takes a tenth of what is left, so the turns shrink, 8.1 degrees after the first
    // 9. Three more frames must still lower the back visibly.
    for (int f = 0; f < 3; ++f) {
        previous = back().y;
        ASSERT_EQ(c->RideMove(), 1);
        EXPECT_LT(back().y, previous - 1.0e-3f) << "still turning away from the host above, frame " << f;
    }
}

// A hit its own hurt volume reported in the pre-update (as IsHit records
// it) with the yaw it came from: the string flinches, the directional hit
// picks its motion by the side and the knock-down turns to the hit's yaw.
TEST_F(Pl0041Test, AHitOnItsHurtVolumeFlinchesAStringAndAimsTheReactions)
{
    // Runs one whole frame with the hit written between PreUpdate and Update, where the volume's
    // own report would stand. Update takes it and PostUpdate clears the frame's flag, but the yaw
    // has to outlast both, since the reactions below start afterwards.
    auto hitFrom = [this](float yaw) {
        c->PreUpdate();
        c->Hurt(2).hit = 1;
        c->Hurt(2).hitYaw = yaw;
        c->Update();
        c->PostUpdate();
    };
    c->SetAction(0, pl0041::kStringA, 0, 0);
    c->Dispatch();
    hitFrom(0.0f);
    EXPECT_EQ(c->action, pl0041::kFlinch);
    EXPECT_EQ(c->hitThisFrame, 0) << "cleared as the frame ends";
    EXPECT_EQ(c->Hurt(2).hit, 0) << "taken once";

    struct Case {
        float yaw;
        int motion;
    };
    // Yaws of 3.0 and -3.0 lie on either side of the half turn and must give the same motion, so
    // the choice has to work across the wrap.
    const Case cases[] = {{0.0f, 0x404}, {-1.5708f, 0x406}, {1.5708f, 0x407}, {3.0f, 0x405}, {-3.0f, 0x405}};
    for (const Case& k : cases) {
        // The side is judged with the body at yaw 0, so a turn left by an earlier round must not
        // shift it.
        c->Angles().y = 0.0f;
        hitFrom(k.yaw);
        c->SetAction(0, pl0041::kDirectionalHit, 0, 0);
        c->Dispatch();
        EXPECT_EQ(c->lastMotion, k.motion) << k.yaw;
    }
    c->Angles().y = 0.0f;
    hitFrom(1.0f);
    c->SetAction(0, pl0041::kKnockedDown, 0, 0);
    c->Dispatch();
    EXPECT_FLOAT_EQ(c->Angles().y, 1.0f) << "turned to the hit's yaw";
}

TEST_F(Pl0041Test, WithoutAHitTheDirectionalHitPlaysItsDefaultAndTheYawStays)
{
    c->Angles().y = 0.5f;
    c->SetAction(0, pl0041::kDirectionalHit, 0, 0);
    c->Dispatch();
    // The same motion as for a hit at yaw 0.
    EXPECT_EQ(c->lastMotion, 0x404);
    c->SetAction(0, pl0041::kKnockedDown, 0, 0);
    c->Dispatch();
    EXPECT_FLOAT_EQ(c->Angles().y, 0.5f);
}

// The intro effect starts once while the room's intro or a script asks
// for it, and ends once when neither does.
TEST_F(Pl0041Test, TheIntroEffectStartsOnceAndEndsWhenNothingAsksForIt)
{
    constexpr int kRoomWord = 2;
    constexpr std::uint32_t kIntroRuns = 0x100000u;
    const std::uint32_t saved = GameFlags::Get(kRoomWord);
    struct Case {
        bool roomIntro, requested;
        int shown;
    };
    // The rows run in order on one character, so each tests a change from the row before: start by
    // request, no second start, handing over to the room, both at once, the end, then a start by
    // the room alone and its end.
    const Case cases[] = {{false, false, 0}, {false, true, 1}, {false, true, 1}, {true, false, 1},
                          {true, true, 1},   {false, false, 0}, {true, false, 1}, {false, false, 0}};
    for (const Case& k : cases) {
        if (k.roomIntro)
            GameFlags::SetBits(kRoomWord, kIntroRuns);
        else
            GameFlags::ClearBits(kRoomWord, kIntroRuns);
        c->introRequested = k.requested ? 1 : 0;
        c->UpdateIntroEffect();
        EXPECT_EQ(c->introShown, k.shown) << k.roomIntro << k.requested;
    }
    // The whole word is put back, since the flags are global and other tests read the same word.
    GameFlags::Store(kRoomWord, saved);
}

TEST_F(Pl0041Test, AModelWithoutTheGunMarkerAndLimbBonesRunsClean)
{
    pl0041* bare = Make(pl0041::kPl004f);
    ASSERT_NE(bare, nullptr);
    bare->stunTimer = 30.0f;
    bare->target.Set(foe);
    foe->Position() = D3DXVECTOR4(0.0f, 0.0f, 20.0f, 1.0f);
    bare->SetAction(0, pl0041::kVolley, 0, 0);
    // Whole frames are stepped here, not just Dispatch, so the other parts of the update meet the
    // missing bones too.
    for (int f = 0; f < 40; ++f)
        enemytest::cSoldierMaker::Step(*bare);
    bare->RequestBodyAttack();
    EXPECT_GT(bare->gunSlots[1].shots, 0);
    // The cut-scene mesh changes name meshes this model lacks.
    for (pl0041* o : {bare, c}) {
        o->OnEventBegin(0);
        o->OnEventEnd(0);
    }
}

} // namespace
