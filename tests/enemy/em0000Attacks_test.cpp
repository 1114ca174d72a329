// The em0000's attacks on the demo's packs and the battle floor: the
// sequence volumes from a motion's windows, the checks of the attacks by
// difficulty, the parried weapon strike on the hard setting, the end of a
// strike that landed close, the charge's spikes, the eight-shot burst, the
// release of et001b and the aimed attack's weight.

#include "enemy/SoldierWorld.h"

#include "enemy/PlainObjects.h"

#include "effectobj/et0002.h"
#include "demodata/DemoEnemyAttacks.h"
#include "fixtures/motion/SeqWriter.h"
#include "hit/cAtHit.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "state/GameProgress.h"
#include "weapon/wp0108.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using enemytest::At;
using enemytest::cSoldierPacks;
using enemytest::cSoldierWorld;

// Steps an em0000 by hand through its attack checks and Exec functions, with no game loop, and
// reads back the action, step, volumes and objects that result. AttackPacks gives the Exec
// functions the motions and flag windows they wait for, while BindSequence hands a check a made-up
// sequence at a chosen frame. The difficulty, gPlayer and ObjManager's lists live outside the
// fixture, so SetUp sets the difficulty, TearDown clears it and retires the objects, and tests
// that loop over cases also clean up between them.
constexpr std::uint32_t Flag(int n)
{
    // Flags count from the top bit down: Flag(0) is 0x80000000, Flag(4) is 0x08000000 and Flag(15)
    // is 0x00010000. A shift of 32 or more is undefined, so n must stay within 0 to 31.
    return 0x80000000u >> n;
}

constexpr std::uint32_t kEt001b = 0x6001b, kEt0020 = 0x60020;

// The demo's family pack and the motions these tests play, each with a
// flag window: the burst's fire (061, flag 6 over frames 0-150), the
// release (069, flag 6 over 10-20), the aimed attack and its layers (06a-06c)
// and the charge's three motions (057-059).
cSoldierPacks AttackPacks()
{
    std::vector<demodata::cEnemyMotionRow> rows(demodata::EnemyMotionRows().begin(),
                                                demodata::EnemyMotionRows().end());
    // The window is longer than the burst needs: shots 15 frames apart put the eighth 105 frames
    // after the first, so the burst has to stop by its own count and not because the flag ends.
    rows.push_back({0x061, 200, false, 0.0f, Flag(6), 0, 150});
    rows.push_back({0x062, 30, true, 0.0f, 0, 0, 0});
    rows.push_back({0x063, 30, true, 0.0f, 0, 0, 0});
    // The flag holds for about ten frames, so a release that went by the flag alone would fire
    // several times.
    rows.push_back({0x069, 40, false, 0.0f, Flag(6), 10, 20});
    rows.push_back({0x06a, 60, false, 0.0f, Flag(3), 0, 60, 2});
    rows.push_back({0x06b, 30, true, 0.0f, 0, 0, 0});
    rows.push_back({0x06c, 30, true, 0.0f, 0, 0, 0});
    rows.push_back({0x057, 10, false, 0.0f, 0, 0, 0, 2});
    rows.push_back({0x058, 300, true, 0.0f, 0, 0, 0});
    rows.push_back({0x059, 10, false, 0.0f, 0, 0, 0});
    cSoldierPacks packs;
    packs.family = demodata::FamilyPack(rows, true);
    return packs;
}

class Em0000AttacksTest : public ::testing::Test {
protected:
    Em0000AttacksTest() : world(AttackPacks()) {}
    void SetUp() override
    {
        ASSERT_TRUE(world.ready);
        gGameProgress.difficulty = 2;
    }
    void TearDown() override
    {
        // The lists outlive the fixture, and left-over shots or spikes would spoil the exact
        // numbers that Count gives the next test.
        ObjManager::RetireAll();
        gGameProgress.difficulty = 0;
    }
    em0000* SoldierAt(const D3DXVECTOR4& at)
    {
        em0000* e = world.Soldier();
        if (e != nullptr) {
            // Both positions are set, so the jump from the spawn point does not remain between
            // them as a frame's movement.
            e->Position() = e->previousPosition = at;
            e->UpdateMatrices();
        }
        return e;
    }
    // The sequence bound to the soldier's motion at a frame (kept alive by
    // the test).
    void BindSequence(em0000& e, const fixtures::SeqSpec& spec, float frame, float last = 40.0f)
    {
        seq = fixtures::WriteSeq(spec);
        e.motion.seq.Bind(seq.data(), seq.size());
        // Puts the sequence in mid-play: for frame 5 the previous frame is 4 and the last 40, so
        // windows over 0-20 and over 0-40 both hold.
        e.motion.seq.SetFrames(frame - 1.0f, frame, last);
    }
    static bool Playing(const em0000& e, int number)
    {
        return e.motion.GetMotion().Data() == em0000::FindMotion(number).Data();
    }
    // Objects of the id made (they have no hit points).
    static int Count(std::uint32_t id) { return ObjManager::CountById(id, 0); }

    // The spikes, et001b, the pieces (the burst's stand-in gun) and the shots.
    enemytest::cPlainObjects plain{{wp0108::kId, kEt001b, kEt0020}, {et0002::kId}};
    // Declared after the plain objects, so those are set up before the world is built and are
    // still there while it is destroyed.
    cSoldierWorld world;
    // Holds the written bytes after BindSequence returns. Another call replaces them, so a test
    // can keep one sequence bound at a time.
    fixtures::Bytes seq;
};

TEST_F(Em0000AttacksTest, WindowKindsGiveTheirAttackTypesAndSubKinds)
{
    struct Case {
        int kind, type, subKind;
    };
    // Kinds 0, 18, -1 and 999 fall back to type 330 with sub-kind 0, while 11, 15, 16 and 17 also
    // give 330 but keep their own number as the sub-kind.
    const Case cases[] = {{1, 351, 1},   {2, 351, 2},   {5, 351, 5},   {3, 352, 3},   {4, 353, 4},  {6, 371, 6},
                          {7, 334, 7},   {8, 334, 8},   {9, 335, 9},   {12, 335, 12}, {13, 335, 13}, {10, 344, 10},
                          {14, 331, 14}, {11, 330, 11}, {15, 330, 15}, {16, 330, 16}, {17, 330, 17}, {0, 330, 0},
                          {18, 330, 0},  {-1, 330, 0},  {999, 330, 0}};
    for (const Case& c : cases) {
        // No case expects -5, so a call that leaves the sub-kind unwritten fails, in the fallback
        // cases too.
        int sub = -5;
        EXPECT_EQ(em0000::SeqAttackType(c.kind, &sub), c.type) << c.kind;
        EXPECT_EQ(sub, c.subKind) << c.kind;
    }
}

TEST_F(Em0000AttacksTest, TheActiveWindowsBuildTheFiveVolumesOnlyWhileTimeRunsAndOnBonesTheModelHas)
{
    em0000* e = SoldierAt(At(0, 0));
    ASSERT_NE(e, nullptr);
    fixtures::SeqSpec s;
    // Six overlapping windows (the sixth finds no volume), the third on a
    // bone the model lacks.
    const int kinds[] = {1, 3, 4, 6, 14, 10};
    for (int i = 0; i < 6; ++i) {
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = 20.0f;
        w.kind = static_cast<std::int16_t>(kinds[i]);
        w.bone = static_cast<std::int16_t>(i == 2 ? 200 : 17);
        w.size[0] = 0.5f;
        s.windows.push_back(w);
    }
    BindSequence(*e, s, 5.0f);
    e->timeScale = 1.0f;
    e->UpdateSeqAttacks();
    // The zero is the window on bone 200. Its volume stays off and is not handed on: the fourth
    // window still lands in volume 3, and the sixth, whose kind 10 would give 344, lands nowhere.
    const int types[] = {351, 352, 0, 371, 331};
    for (int i = 0; i < em0000::kSeqVolumes; ++i) {
        const cAtHit& v = e->SeqAtHit(i);
        EXPECT_EQ(v.active, i == 2 ? 0 : 1) << i;
        if (i != 2) {
            EXPECT_EQ(v.attackType, types[i]) << i;
            EXPECT_EQ(v.power, 100) << "the power table's 100 without a table, " << i;
            EXPECT_FLOAT_EQ(v.attackValue, 120.0f) << i;
        }
    }
    // Both fields are set before the doubling is expected. The attack value follows the power by a
    // factor of 1.2: 100 gives 120 and 200 gives 240.
    e->heavyHits = 1;
    e->timedStateActive = 1;
    e->UpdateSeqAttacks();
    EXPECT_EQ(e->SeqAtHit(0).power, 200) << "doubled while powered up";
    EXPECT_FLOAT_EQ(e->SeqAtHit(0).attackValue, 240.0f);
    // A time scale of 0.01 already counts as stopped, not just an exact zero.
    for (const float t : {0.01f, 0.0f}) {
        e->timeScale = t;
        e->UpdateSeqAttacks();
        for (int i = 0; i < em0000::kSeqVolumes; ++i)
            EXPECT_EQ(e->SeqAtHit(i).active, 0) << "frame time " << t;
    }
    // Time runs again, so the counter freeze is the one thing left to hold the volumes back. They
    // are already off from the loop above, and the call must not switch them on.
    e->timeScale = 1.0f;
    e->counterFreezeTime = 5.0f;
    e->UpdateSeqAttacks();
    EXPECT_EQ(e->SeqAtHit(0).active, 0) << "nor while the counter freeze runs";
}

TEST_F(Em0000AttacksTest, OnTheHardSettingEveryAttackMayChainAtFlag4AndOnTheMiddleOneNever)
{
    const int attacks[] = {eActStrikeA,       eActStrikeB,       eActStrikeC,       eActStrikeD,
                           eActWeaponStrikeA, eActWeaponStrikeB, eActWeaponStrikeC, eActStrikeE,
                           eActRangedAttackA, eActJumpAttack,    eActRangedAttackB, eActChargeAttack,
                           eActRangedAttackC};
    em0000* e = SoldierAt(At(0, 0));
    ASSERT_NE(e, nullptr);
    fixtures::SeqSpec s;
    s.flagWindows.push_back({0.0f, 40.0f, Flag(4), 0});
    BindSequence(*e, s, 5.0f);
    // The chain's new choice: a soldier held idle goes to the combat wait.
    e->forceIdle = 1;
    for (const int difficulty : {3, 4, 2, 1}) {
        gGameProgress.difficulty = difficulty;
        for (const int a : attacks) {
            // A check that chains leaves the soldier in the combat wait, so the action is set anew
            // before the next entry of the table is called.
            e->SetAction(cObj::kModeNormal, a, 1, 0);
            (e->*em0000::ActionCheckTable[a])();
            EXPECT_EQ(e->action, difficulty >= 3 ? eActCombatWait : a) << "action " << a << " difficulty " << difficulty;
        }
    }
}

TEST_F(Em0000AttacksTest, TheChecksTestTheParryAndTheStunAsEachAttackDoes)
{
    // Where expected equals action, the check ignores that input: eActStrikeE answers the parry
    // but not the stun, eActRangedAttackC the other way round. The aimed shot goes to 62 and 66 in
    // place of eActAttackShaken and eActStun.
    struct Case {
        int action;
        int parried;
        float stun;
        int expected;
    };
    const Case cases[] = {
        {eActStrikeA, 1, 0.0f, eActAttackShaken},      {eActStrikeA, 0, 5.0f, eActStun},
        {eActChargeAttack, 1, 0.0f, eActAttackShaken}, {eActChargeAttack, 0, 5.0f, eActStun},
        {eActStrikeE, 1, 0.0f, eActAttackShaken},      {eActStrikeE, 0, 5.0f, eActStrikeE},
        {eActRangedAttackA, 0, 5.0f, eActRangedAttackA}, {eActJumpAttack, 1, 0.0f, eActAttackShaken},
        {eActRangedAttackC, 1, 0.0f, eActRangedAttackC}, {eActRangedAttackC, 0, 5.0f, eActStun},
        {eActThrowShot, 0, 5.0f, eActStun},            {eActBeamShot, 1, 0.0f, eActBeamShot},
        {eActWeaponShot, 0, 5.0f, eActStun},           {eActAimedShot, 1, 0.0f, 62},
        {eActAimedShot, 0, 5.0f, 66},
    };
    em0000* e = SoldierAt(At(0, 0));
    ASSERT_NE(e, nullptr);
    for (const Case& c : cases) {
        e->SetAction(cObj::kModeNormal, c.action, 1, 0);
        // Both inputs are written for each case, after SetAction, so nothing carries over from the
        // case before.
        e->parried = c.parried;
        e->stunTimer = c.stun;
        (e->*em0000::ActionCheckTable[c.action])();
        EXPECT_EQ(e->action, c.expected) << "action " << c.action << " parried " << c.parried << " stun " << c.stun;
    }
    e->parried = 0;
    e->stunTimer = 0.0f;
}

TEST_F(Em0000AttacksTest, AParriedWeaponStrikeOnTheHardestSettingInsideItsWindowSlowsInsteadOfRecoiling)
{
    em0000* e = SoldierAt(At(0, 0));
    ASSERT_NE(e, nullptr);
    fixtures::SeqSpec s;
    s.flagWindows.push_back({0.0f, 40.0f, Flag(15), 0});
    BindSequence(*e, s, 5.0f);
    gGameProgress.difficulty = 4;
    e->SetAction(cObj::kModeNormal, eActWeaponStrikeA, 1, 0);
    e->parried = 1;
    e->CheckWeaponStrikeA();
    EXPECT_EQ(e->action, eActWeaponStrikeA);
    EXPECT_EQ(e->parried, 0);
    EXPECT_FLOAT_EQ(e->counterFreezeTime, 10.0f);
    ASSERT_NE(e->timeScaleHandle.GetNode(), nullptr);
    EXPECT_FLOAT_EQ(e->timeScaleHandle.GetNode()->ownTarget, 0.05f) << "its own factor";
    EXPECT_FLOAT_EQ(e->timeScaleHandle.GetNode()->ownFrames, 10.0f);
    // On the middle setting, or outside the window, it recoils.
    for (const bool window : {true, false}) {
        // Each round takes away one of the two conditions: first the difficulty drops to 2 with
        // the window still open, then it is 4 again with no sequence. Nothing binds the sequence
        // again after Reset, so the window round has to come first.
        gGameProgress.difficulty = window ? 2 : 4;
        if (!window)
            e->motion.seq.Reset();
        e->SetAction(cObj::kModeNormal, eActWeaponStrikeA, 1, 0);
        e->parried = 1;
        e->CheckWeaponStrikeA();
        EXPECT_EQ(e->action, eActAttackShaken) << window;
    }
}

TEST_F(Em0000AttacksTest, AStrikeThatLandedCloseBacksOffAndOneThatMissedOrLandedFarDecides)
{
    struct Case {
        float distance;
        bool landed;
        bool backsOff;
    };
    // The limit for backing off lies between 2.9 and 4.5 units, and the last case shows that being
    // close without a hit is not enough.
    const Case cases[] = {{2.0f, true, true}, {2.9f, true, true}, {4.5f, true, false}, {2.0f, false, false}};
    for (const Case& c : cases) {
        em0000* e = SoldierAt(At(0, 0));
        ASSERT_NE(e, nullptr);
        world.Player(At(0, c.distance));
        e->target.Set(gPlayer);
        e->timeScale = 1.0f;
        e->SetAction(cObj::kModeNormal, eActStrikeA, 0, 0);
        int frames = 0;
        while (e->action == eActStrikeA && frames < 200) {
            // Takes the place of a real contact: volume 0 is marked as having hit during step 1,
            // before the Exec call of that frame.
            if (c.landed && e->step == 1)
                e->SeqAtHit(0).hit.store(1);
            // Comes before the strike runs, so the choice at the motion's end works with this
            // frame's distance.
            e->MeasureDistances();
            e->ExecStrikeA();
            ++frames;
        }
        EXPECT_LT(frames, 200) << "the motion ends";
        if (c.backsOff) {
            EXPECT_EQ(e->action, eActBackOff) << c.distance;
            EXPECT_EQ(e->parameter, 1) << c.distance;
        } else {
            EXPECT_TRUE(e->action == eActCombatWait || e->action == eActWalkAround) << c.distance;
        }
        e->Retire();
        gPlayer = nullptr;
    }
}

TEST_F(Em0000AttacksTest, TheChargePlantsTwelveSpikesTenFramesApartAndStopsAtOnceWithoutGround)
{
    em0000* e = SoldierAt(At(0, -10));
    ASSERT_NE(e, nullptr);
    e->timeScale = 1.0f;
    e->SetAction(cObj::kModeNormal, eActChargeAttack, 2, 0);
    std::vector<int> plantedAt;
    std::vector<float> sides;
    for (int f = 0; f < 400 && e->action == eActChargeAttack && e->step <= 3; ++f) {
        e->ExecChargeAttack();
        // A new spike shows up in one of the slots. Freeing the slot in the same frame keeps room
        // for the next spike, which is what lets all twelve appear.
        for (cObjRef& slot : e->stuckObjects)
            if (cObj* spike = slot.Get()) {
                plantedAt.push_back(f);
                EXPECT_EQ(spike->objId, wp0108::kId);
                EXPECT_EQ(static_cast<cGameObj*>(spike)->partner, e) << "its owner";
                // The soldier is not turned, so the sign of x tells the side, and a negative
                // product of two neighbours below means opposite sides.
                sides.push_back(spike->Position().x - e->Position().x);
                // The spike gives its slot back.
                e->RemoveStuckObject(spike);
                spike->Retire();
            }
    }
    ASSERT_EQ(plantedAt.size(), 12u);
    for (std::size_t i = 1; i < plantedAt.size(); ++i) {
        EXPECT_EQ(plantedAt[i] - plantedAt[i - 1], 10) << i;
        EXPECT_LT(sides[i] * sides[i - 1], 0.0f) << "right and left in turn, " << i;
    }
    EXPECT_TRUE(Playing(*e, 0x059)) << "the recovery";

    // Four slots without their spikes giving them back: four spikes.
    em0000* full = SoldierAt(At(5, -10));
    ASSERT_NE(full, nullptr);
    full->SetAction(cObj::kModeNormal, eActChargeAttack, 2, 0);
    // Nothing empties the slots here, so they are full after the fourth spike. The charge must
    // still run on to its recovery motion and not wait for room.
    for (int f = 0; f < 200 && full->step <= 3; ++f)
        full->ExecChargeAttack();
    int held = 0;
    for (cObjRef& slot : full->stuckObjects)
        held += slot.Get() != nullptr ? 1 : 0;
    EXPECT_EQ(held, 4);
    EXPECT_TRUE(Playing(*full, 0x059));

    // High above the floor there is no ground 2 units ahead.
    em0000* aloft = SoldierAt(At(0, 50, 10));
    ASSERT_NE(aloft, nullptr);
    aloft->SetAction(cObj::kModeNormal, eActChargeAttack, 2, 0);
    aloft->ExecChargeAttack();
    EXPECT_EQ(aloft->step, 5) << "planting ended at once";
    EXPECT_TRUE(Playing(*aloft, 0x059));
    for (cObjRef& slot : aloft->stuckObjects)
        EXPECT_EQ(slot.Get(), nullptr);
}

TEST_F(Em0000AttacksTest, TheBurstFiresExactlyEightShotsFifteenFramesApartWhileFlag6Holds)
{
    em0000* e = SoldierAt(At(0, 0));
    ASSERT_NE(e, nullptr);
    world.Player(At(0, 8));
    // The burst fires from its gun's bone 0.
    e->childWp0103.Set(ObjManager::Create(kEt0020, nullptr, -1));
    ASSERT_NE(e->childWp0103.Get(), nullptr);
    e->SetAction(cObj::kModeNormal, eActWeaponShot, 0, 0);
    std::vector<int> shotAt;
    int shots = 0;
    for (int f = 0; f < 200 && e->action == eActWeaponShot; ++f) {
        e->timeScale = 1.0f;
        e->BeginFrame();
        e->ExecWeaponShot();
        // A shot is noticed by the rise in the number of live ones. The loop does not retire
        // shots, so the count can climb to 8.
        const int n = Count(et0002::kId);
        if (n > shots)
            shotAt.push_back(f);
        shots = n;
    }
    ASSERT_EQ(shotAt.size(), 8u);
    for (std::size_t i = 1; i < shotAt.size(); ++i)
        EXPECT_EQ(shotAt[i] - shotAt[i - 1], 15) << i;
    EXPECT_EQ(e->workInt1, 0) << "none left: the eighth played cue 77";
}

// The shot leaves along the shooter's facing turned toward the player: a
// soldier turned to face -z (its rotation matrix, the frame it stands in,
// stays the identity) shoots at a player on -z, not away from it along +z.
TEST_F(Em0000AttacksTest, AShotFliesTowardThePlayerTheSoldierFacesWhicheverWayItIsTurned)
{
    struct cCase {
        float yaw;
        D3DXVECTOR4 player;
    };
    const cCase cases[] = {{0.0f, At(0, 8)}, {3.1415927f, At(0, -8)}, {1.5707964f, At(8, 0)}, {-1.5707964f, At(-8, 0)}};
    for (const cCase& c : cases) {
        em0000* e = SoldierAt(At(0, 0));
        ASSERT_NE(e, nullptr);
        e->Angles().y = c.yaw;
        e->UpdateMatrices();
        world.Player(c.player);
        e->ShootAtPlayer(0);
        et0002* shot = AsEt0002(ObjManager::FindByIdIndex(et0002::kId, 0));
        ASSERT_NE(shot, nullptr) << "yaw " << c.yaw;
        const D3DXVECTOR4 to = c.player - e->Position();
        // The part of the velocity along the line to the player. Dividing by 8, the distance in
        // all four cases, makes that line a unit direction: a velocity of 2 along +z toward a
        // player at z 8 gives 16 / 8 = 2.
        const float along = (shot->velocity.x * to.x + shot->velocity.z * to.z) / 8.0f;
        const float speed = std::sqrt(shot->velocity.x * shot->velocity.x + shot->velocity.y * shot->velocity.y +
                                      shot->velocity.z * shot->velocity.z);
        ASSERT_GT(speed, 0.0f);
        // The ratio is the cosine of the angle off that line, and 0.9 allows about 25 degrees. The
        // speed includes y, so a shot going steeply up or down fails too.
        EXPECT_GT(along / speed, 0.9f) << "yaw " << c.yaw << ": the shot does not head for the player";
        // The lookup by index 0 must find the next case's own shot, so this one has to be gone.
        ObjManager::RetireAll();
    }
}

TEST_F(Em0000AttacksTest, TheReleaseMakesOneEt001bWhileItsFlagHoldsSeveralFrames)
{
    em0000* e = SoldierAt(At(0, 0));
    ASSERT_NE(e, nullptr);
    e->SetAction(cObj::kModeNormal, eActRangedAttackC, 0, 0);
    for (int f = 0; f < 100 && e->action == eActRangedAttackC; ++f)
        e->ExecRangedAttackC();
    EXPECT_EQ(Count(kEt001b), 1);
    EXPECT_NE(e->action, eActRangedAttackC);
}

TEST_F(Em0000AttacksTest, TheAimedAttacksWeightEasesTowardTheTargetAndStaysWithinOne)
{
    // With the player 5 units ahead and 40 up or down, the line to it rises or falls by about 83
    // degrees, steep enough to drive the weight to its limit.
    for (const float height : {40.0f, -40.0f}) {
        em0000* e = SoldierAt(At(0, 0));
        ASSERT_NE(e, nullptr);
        world.Player(At(0, height, 5));
        e->target.Set(gPlayer);
        e->SetAction(cObj::kModeNormal, eActAimedShot, 0, 0);
        float last = 0.0f;
        for (int f = 0; f < 50 && e->action == eActAimedShot; ++f) {
            e->ExecAimedShot();
            EXPECT_LE(std::fabs(e->aimWeight), 1.0f) << height << " frame " << f;
            // Compared by size, so one check serves both signs: the weight may rest at its limit
            // but must not shrink.
            EXPECT_GE(std::fabs(e->aimWeight), std::fabs(last)) << "it eases toward the aim, " << f;
            last = e->aimWeight;
        }
        EXPECT_GT(std::fabs(last), 0.9f) << "near the full weight of the clamped pitch";
        EXPECT_EQ(last < 0.0f, height > 0.0f) << "up drives the lower layer's sign";
        e->Retire();
    }
}

} // namespace
