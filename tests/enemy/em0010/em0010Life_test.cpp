// The drones' life on the demo packs: the hit points by id, variant and
// difficulty (and the giants'), the start actions by start mode and flags,
// the hit intake's hits that never kill, the guard record, the counter
// grab of light hits, and a model without the bones the class reads.

#include "enemy/em0010/Em0010World.h"

#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "model/cModelMesh.h"
#include "obj/SlowMotionManager.h"
#include "obj/ObjPlayerHooks.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0010test::At;

// Drones are spawned through the fixture with an id, variant, place, start mode and flag words,
// and the tests then read the plain fields that set-up or a hit leaves behind. Hit is the common
// route for damage: it loads the drone's own body volume and calls OnHit at once, so no frame has
// to run between cause and check. Other tests call a single step directly, such as
// ChooseHitReaction, OnBarrierHit or CheckHalfHp, to keep the rest of the intake out of the
// result. Spawning reads shared globals such as the difficulty and the room, so these must be set
// before the drone is made.
class Em0010LifeTest : public em0010test::Em0010Test {
protected:
    // A hit of the attacker's on body volume 0, then the intake.
    static int Hit(em0010& e, int type, int power, cGameObj* attacker = nullptr)
    {
        // This is a reference to the drone's own volume, not a copy, so the hit stays in the
        // volume after the call.
        cDmgWk& d = e.bodyVolume(0);
        d.SetHit(type, power, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e.Position());
        // Both owner fields are written on each call, so a second hit on the same drone does not
        // inherit the attacker of the one before. A null attacker clears the field.
        d.attacker = attacker != nullptr ? &attacker->hitOwner : nullptr;
        d.attackerSecondOwner = nullptr;
        return e.OnHit(d);
    }
};

TEST_F(Em0010LifeTest, HitPointsFollowTheIdVariantAndDifficulty)
{
    struct Case {
        std::uint32_t id;
        std::int32_t variant;
        int difficulty;
        std::uint32_t startMode;
        int hp, normalised;
    };
    // Difficulty 2 is the base: 0x20010 has 250, which halves to 125 at difficulty 0 and doubles
    // to 500 at 4. Difficulty 1 halves as well, 1500 to 750 for 0x20011. Giants ignore id and
    // variant in these rows: 5000 at difficulty 4 for both ids. An unknown variant such as 7 falls
    // back to 0, while 0x20011 and 0x20012 turn variant 0 into 1 and 3.
    const Case cases[] = {
        {0x20010, 0, 2, 0, 250, 0},   {0x20010, 2, 2, 0, 300, 2},   {0x20010, 4, 2, 0, 300, 4},
        {0x20011, 0, 2, 0, 1500, 1},  {0x20012, 0, 2, 0, 1500, 3},  {0x20010, 0, 0, 0, 125, 0},
        {0x20010, 0, 4, 0, 500, 0},   {0x20010, 7, 2, 0, 250, 0},   {0x20011, 0, 1, 0, 750, 1},
        {0x20010, 0, 0, 5, 2000, 0},  {0x20010, 2, 4, 7, 5000, 2},  {0x20011, 0, 4, 14, 5000, 1},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        // The global must be set before the spawn: Drone is not given the difficulty, while
        // StartHp takes it as an argument.
        gGameProgress.difficulty = c.difficulty;
        // The calculation is checked apart from the spawned drone, so a failure shows whether the
        // numbers or the set-up differ. Start modes 5 to 14 are the giants, both ends included.
        EXPECT_EQ(em0010::StartHp(c.id, c.variant, c.difficulty, c.startMode >= 5 && c.startMode <= 14), c.hp);
        em0010* e = Drone(c.id, c.variant, At(x, 3.0f, 10.0f), c.startMode);
        x += 3.0f;
        ASSERT_NE(e, nullptr) << std::hex << c.id;
        EXPECT_EQ(e->hp, c.hp) << std::hex << c.id << " " << c.variant << " d" << c.difficulty;
        EXPECT_EQ(e->variant, c.normalised);
        // Testing only the lower bound is enough because no row goes above 14; a row with mode 15
        // or 16 would need the full range used for StartHp.
        EXPECT_EQ(e->isGiant, c.startMode >= 5 ? 1 : 0);
    }
}

TEST_F(Em0010LifeTest, TheStartModeAndFlagsGiveTheFirstAction)
{
    struct Case {
        std::uint32_t id;
        std::int32_t variant;
        std::uint32_t startMode, flags;
        std::int32_t action;
        int holdStill, freeze, altDeath;
    };
    // Modes 1 and 3 both hold still, but only 3 clears the freeze. Modes 14 and 15 sit on either
    // side of the end of the giant range. The id can change the action for the same mode: mode 4
    // gives IntroAppear for 0x20010 and LeaderArrive for 0x20012. Flag 0x20000000 wins over the
    // mode, so mode 5 ends up passive instead of sweeping.
    const Case cases[] = {
        {0x20010, 0, 0, 0, em0010::kActIdleDrift, 0, 1, 0},
        {0x20010, 0, 1, 0, em0010::kActIdleDrift, 1, 1, 0},
        {0x20010, 0, 3, 0, em0010::kActIdleDrift, 1, 0, 0},
        {0x20010, 0, 4, 0, em0010::kActIntroAppear, 0, 1, 1},
        {0x20010, 0, 5, 0, em0010::kActGiantSweep, 0, 1, 0},
        {0x20010, 0, 6, 0, em0010::kActGiantEight, 0, 1, 0},
        {0x20010, 0, 7, 0, em0010::kActCarrierRide, 0, 1, 0},
        {0x20010, 0, 14, 0, em0010::kActCarrierRide, 0, 1, 0},
        {0x20010, 0, 15, 0, em0010::kActFollowerAppear, 0, 1, 0},
        {0x20010, 0, 16, 0, em0010::kActIdleDrift, 0, 1, 0},
        {0x20012, 0, 4, 0, em0010::kActLeaderArrive, 0, 1, 1},
        {0x20010, 4, 0, 0, em0010::kActFollowerAwait, 0, 1, 0},
        {0x20010, 4, 1, 0, em0010::kActIdleDrift, 1, 1, 0},
        {0x20012, 0, 0, 0x20000000u, em0010::kActPassive, 0, 1, 0},
        {0x20010, 0, 5, 0x20000000u, em0010::kActPassive, 0, 1, 0},
    };
    float x = -20.0f;
    for (const Case& c : cases) {
        em0010* e = Drone(c.id, c.variant, At(x, 3.0f, 10.0f), c.startMode, c.flags);
        x += 3.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->action, c.action) << std::hex << c.id << std::dec << " mode " << c.startMode;
        EXPECT_EQ(e->holdStill, c.holdStill) << c.startMode;
        EXPECT_EQ(e->freezeWhileHeld, c.freeze) << c.startMode;
        EXPECT_EQ(e->altDeath, c.altDeath) << c.startMode;
    }
}

TEST_F(Em0010LifeTest, TheFlagWordsTopBitsAreReadUnsigned)
{
    // 0xF8000000 sets bits 31 to 27, one for each of the five fields checked. The fields must be
    // exactly 1: an unmasked signed shift of bit 31 would give -1 instead.
    em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f), 0, 0xF8000000u);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->noCounterGrab, 1);
    EXPECT_EQ(e->spawnFlag30, 1);
    EXPECT_EQ(e->passive, 1);
    EXPECT_EQ(e->entranceSetPiece, 1);
    EXPECT_EQ(e->keepWorldUp, 1);
    // The last argument is a word of its own, apart from the flags. Its top bit starts the drone
    // dead and already flung, with the same parameter 0 that the copy made by a cut of type 55
    // gets.
    em0010* dead = Drone(0x20010, 0, At(3.0f, 3.0f, 10.0f), 0, 0, 0x80000000u);
    ASSERT_NE(dead, nullptr);
    EXPECT_EQ(dead->hp, 0);
    EXPECT_EQ(dead->action, em0010::kActFling);
    EXPECT_EQ(dead->parameter, 0) << "kind 2";
    // Bit 0x20000000 means something else here than in the flags word, where it makes a drone
    // passive.
    em0010* half = Drone(0x20012, 0, At(6.0f, 3.0f, 10.0f), 0, 0, 0x20000000u);
    ASSERT_NE(half, nullptr);
    EXPECT_EQ(half->action, em0010::kActLeaderFling);
    EXPECT_EQ(half->parameter, 2) << "kind 3";
}

TEST_F(Em0010LifeTest, SomeAttackTypesNeverKill)
{
    float x = -10.0f;
    // A power of 5000 is far beyond what an ordinary drone has, so ending on exactly 1 shows that
    // the damage is stopped there and not merely too small.
    for (int type : {18, 66, 67, 78, 264}) {
        em0010* e = Drone(0x20010, 0, At(x, 3.0f, 10.0f));
        x += 3.0f;
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Hit(*e, type, 5000), 1);
        EXPECT_EQ(e->hp, 1) << type;
    }
    em0010* e = Drone(0x20010, 0, At(x, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    // The control case: the same power with the neighbouring type 19 does kill, so the survivals
    // above come from the type.
    Hit(*e, 19, 5000);
    EXPECT_EQ(e->hp, 0) << "type 19 kills";
    EXPECT_EQ(e->action, em0010::kActDeathStart);
}

TEST_F(Em0010LifeTest, TheGuardTakesNothingUntilItsLimitOrABreakingType)
{
    em0010* e = Drone(0x20011, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    // The start value is read from the drone, not written as a number, and the later checks count
    // down from it: 10, 20, then 30 below.
    const int full = e->hp;
    // With a limit of 3, hits one and two are swallowed whole. The third reaches the limit, drops
    // the guard and still deals its own 10.
    e->SetGuard(2, 3, 0);
    for (int i = 0; i < 2; ++i) {
        Hit(*e, 50, 10);
        EXPECT_EQ(e->hp, full) << "hit " << i;
        EXPECT_EQ(e->guardMode, 2);
    }
    Hit(*e, 50, 10);
    EXPECT_EQ(e->guardMode, 0) << "the limit drops the guard in that hit";
    EXPECT_EQ(e->hp, full - 10);

    // The limit is unlimited here so that the hit count cannot be what ends the guard; only the
    // attack type can.
    e->SetGuard(2, em0010::kUnlimitedGuard, 0x8000);
    Hit(*e, 281, 10);
    EXPECT_EQ(e->guardMode, 0) << "a breaking type resets it";
    EXPECT_EQ(e->guardHits, 0);
    EXPECT_EQ(e->guardHitLimit, em0010::kUnlimitedGuard);
    EXPECT_EQ(e->hp, full - 20);

    // Mode 1 differs from mode 2: the damage goes through and only the reaction is held back.
    e->SetGuard(1, em0010::kUnlimitedGuard, 0x1);
    e->hitStopLength = 0.0f;
    // The earlier hits may have left another action, so a known one is set to make "unchanged"
    // something the test can see.
    e->action = em0010::kActHover;
    Hit(*e, 1, 10);
    EXPECT_EQ(e->guardHits, 0) << "mask 1 does not count types 0-2";
    EXPECT_EQ(e->hp, full - 30) << "armour takes the damage";
    EXPECT_EQ(e->action, em0010::kActHover) << "and no reaction";
}

TEST_F(Em0010LifeTest, ALightHitGrabsBackAboutOneTimeInTwenty)
{
    // The second pass differs from the first only in the top flag bit, the one that sets
    // noCounterGrab.
    for (std::uint32_t flags : {0u, 0x80000000u}) {
        em0010* e = Drone(0x20010, 0, At(0, 3.0f, 10.0f), 0, flags);
        ASSERT_NE(e, nullptr);
        int grabs = 0;
        constexpr int kHits = 400;
        for (int i = 0; i < kHits; ++i) {
            // Hit points are refilled each time, or 400 hits of 1 would wear down a drone that
            // starts with a few hundred. Setting the action back to hover keeps one grab from
            // being counted again on the next hit.
            e->hp = e->maxHp;
            e->hitStopLength = 0.0f;
            e->action = em0010::kActHover;
            Hit(*e, 3, 1);
            grabs += e->action == em0010::kActDowned ? 1 : 0;
        }
        if (flags == 0) {
            // One in twenty of 400 is 20 grabs; the two bounds accept 11 to 39.
            EXPECT_GT(grabs, kHits / 40);
            EXPECT_LT(grabs, kHits / 10);
        } else {
            EXPECT_EQ(grabs, 0) << "never with noCounterGrab";
        }
    }
}

TEST_F(Em0010LifeTest, TheReactionFollowsTheAttackTypeAndVariant)
{
    struct Case {
        std::uint32_t id;
        std::int32_t variant;
        int type;
        std::int32_t action;
    };
    // Type 13 appears four times to show that the target matters as much as the attack: it pops up
    // the plain small drone, but variant 2, the leader and the follower each flinch in their own
    // way.
    const Case cases[] = {
        {0x20010, 0, 13, em0010::kActPoppedUp},   {0x20010, 0, 16, em0010::kActLaunchedUp},
        {0x20010, 0, 36, em0010::kActSlammed},    {0x20010, 0, 39, em0010::kActSpin},
        {0x20010, 0, 280, em0010::kActBlownBack}, {0x20011, 0, 50, em0010::kActFlinch},
        {0x20010, 2, 13, em0010::kActFlinch},     {0x20012, 0, 13, em0010::kActLeaderFlinch},
        {0x20010, 4, 13, em0010::kActFollowerFlinch},
    };
    float x = -12.0f;
    for (const Case& c : cases) {
        em0010* e = Drone(c.id, c.variant, At(x, 3.0f, 10.0f));
        x += 3.0f;
        ASSERT_NE(e, nullptr);
        HitInfo hit;
        hit.type = c.type;
        // Called directly and not through OnHit, so the damage, the guard and the random counter
        // grab cannot change the action first.
        e->ChooseHitReaction(&hit);
        EXPECT_EQ(e->action, c.action) << std::hex << c.id << std::dec << " type " << c.type;
    }
}

// No bones 0, 6, 12-17 and no motions: the volumes, the fade,
// the shots and the probes find nothing and do nothing.
class Em0010BarePackTest : public Em0010LifeTest {
protected:
    // Only the pack is replaced; Drone, Hit and Step are inherited and work on the poorer model as
    // they are.
    fixtures::Bytes DronePack() override
    {
        return demodata::Em0013PackWith(demodata::Em0010Model(false, {14}), demodata::Em0010Model(true, {14}),
                                        false);
    }
};

TEST_F(Em0010BarePackTest, AModelWithoutItsBonesStillRuns)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    for (std::uint32_t id : {0x20010u, 0x20011u, 0x20012u}) {
        em0010* e = Drone(id, 0, At(0, 3.0f, 8.0f));
        ASSERT_NE(e, nullptr) << std::hex << id;
        // Frames run both before and after the hit and the shots, so the per-frame code meets the
        // missing bones in the untouched state and in the one those calls leave.
        for (int i = 0; i < 20; ++i)
            Step(*e);
        // Barrier and hit stop are cleared so that the hit meets the same state for all three ids.
        e->barrierOn = 0;
        e->hitStopLength = 0.0f;
        Hit(*e, 5, 10);
        e->ShootHoming();
        e->ShootAtPlayer(1);
        EXPECT_EQ(e->HasGroundBelow(), 0);
        for (int i = 0; i < 5; ++i)
            Step(*e);
    }
}

} // namespace

namespace {

// The counter sits at namespace scope because the free function below has no test object to write
// to. It is set to zero before each hit.
int gBulletsBack = 0;
void CountBulletBack(const cObj*, int, const D3DXVECTOR4&, const D3DXVECTOR4&, int)
{
    ++gBulletsBack;
}

} // namespace

// The large giant sends a straight shot (type 10) back along its facing
// half; the small giant and other types take the hit.
TEST_F(Em0010LifeTest, TheLargeGiantSendsAShotBackAndTheSmallOneTakesIt)
{
    ASSERT_NE(Player(At(0, 0, 30.0f)), nullptr);
    cObjPlayerHooks hooks = ObjPlayerHooks();
    // One copy is changed and installed, the other is kept to put back at the end. Hooks other
    // than spawnAimedBullet stay as they were.
    const cObjPlayerHooks saved = hooks;
    hooks.spawnAimedBullet = CountBulletBack;
    SetObjPlayerHooks(hooks);
    struct Case {
        std::uint32_t id;
        int type;
        bool deflected;
    };
    // Start mode 5 makes all three giants. The second row changes only the type and the third only
    // the id, so both are shown to be needed for the shot to go back.
    for (const Case c : {Case{0x20011, 10, true}, Case{0x20011, 11, false}, Case{0x20010, 10, false}}) {
        em0010* e = Drone(c.id, 0, At(0, 3.0f, 10.0f), 5);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->isGiant, 1);
        // No frame is stepped in this test, so the matrices are brought up to date by hand before
        // the hit.
        e->UpdateMatrices();
        const int hp = e->hp;
        gBulletsBack = 0;
        e->giantVolume().SetHit(c.type, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e->Position());
        e->OnGiantHit(e->giantVolume());
        EXPECT_EQ(gBulletsBack, c.deflected ? 1 : 0) << std::hex << c.id << std::dec << " type " << c.type;
        // This checks both directions: a shot sent back must leave the hit points alone, and one
        // that is not must lower them.
        EXPECT_EQ(e->hp == hp, c.deflected) << std::hex << c.id << std::dec << " type " << c.type;
        e->Retire();
    }
    SetObjPlayerHooks(saved);
}

namespace {

using em0010test::At;

// Adds nothing to its base; it only gives the tests below a suite name of their own.
class Em0010IntakeTest : public Em0010LifeTest {};

TEST_F(Em0010IntakeTest, TheHitCueFollowsTheAttackTypeAndSlowMotion)
{
    constexpr int kFamily = 0x20013, kCore = em0010::kCoreTable;
    struct Case {
        int type;
        bool slow;
        int cue, table;
    };
    // The table has to be compared as well as the cue, since cue 15 occurs in both: type 323 takes
    // it from the core table and type 999 from the family's. Slow motion replaces the cue for
    // types 60 and 233 with 29 and for 3 and 999 with 18, but leaves type 10 at 14.
    const Case cases[] = {
        {0, false, 20, kFamily},   {4, false, 20, kFamily},   {3, false, 31, kFamily},   {6, false, 21, kFamily},
        {10, false, 14, kCore},    {10, true, 14, kCore},     {19, false, 24, kFamily},  {37, false, 24, kFamily},
        {46, false, 23, kFamily},  {219, false, 23, kFamily}, {60, false, 22, kFamily},  {60, true, 29, kFamily},
        {114, false, 25, kFamily}, {120, false, 27, kFamily}, {160, false, 27, kFamily}, {216, false, 28, kFamily},
        {233, false, 26, kFamily}, {233, true, 29, kFamily},  {257, false, 12, kFamily}, {281, false, 32, kFamily},
        {323, false, 15, kCore},   {999, false, 15, kFamily}, {999, true, 18, kFamily},  {3, true, 18, kFamily},
    };
    for (const Case& c : cases) {
        const em0010::cHitCue got = em0010::HitCue(c.type, c.slow);
        EXPECT_EQ(got.cue, c.cue) << c.type << (c.slow ? " slow" : "");
        EXPECT_EQ(got.table, c.table) << c.type;
        EXPECT_EQ(got.voice, c.table == kFamily) << c.type;
    }
}

// The pain voice holds off 90 frames after a hit, but not after a shot of
// type 10 (its cue is table 7's and nothing follows).
TEST_F(Em0010IntakeTest, AHitHoldsOffThePainVoice)
{
    em0010* e = Drone(0x20011, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    // Type 10 must go first: after the type 50 hit the cooldown would already be 90 and a zero
    // could not be seen.
    Hit(*e, 10, 1);
    EXPECT_EQ(e->voiceCooldown, 0.0f);
    e->hitStopLength = 0.0f;
    Hit(*e, 50, 1);
    EXPECT_EQ(e->voiceCooldown, 90.0f);
}

// Under the word-10 bit a drone that is not the one the wait lets die goes
// on with its frame: the forced death and the pull still run.
TEST_F(Em0010IntakeTest, TheDeathWaitHoldsOnlyTheDeathItLets)
{
    ASSERT_NE(Player(At(0, 0, 0)), nullptr);
    em0010* e = Drone(0x20010, 0, At(10.0f, 3.0f, 0.0f));
    ASSERT_NE(e, nullptr);
    GameFlags::SetBits(10, 0x10000000u);
    ObjManager::StartWaitC();
    e->pullTimer = 4.0f;
    // At a time scale of 1 a single PreUpdate takes exactly 1 off the pull timer, 4 to 3. The
    // drone moves from x = 10 to 10 - 10 / 5 = 8.
    e->timeScale = 1.0f;
    e->PreUpdate();
    EXPECT_NEAR(e->Position().x, 8.0f, 1e-3f) << "a fifth of the way to the player";
    EXPECT_FLOAT_EQ(e->pullTimer, 3.0f);
    e->forceDeath = 1;
    e->PreUpdate();
    EXPECT_EQ(e->hp, 0);
    EXPECT_EQ(e->action, em0010::kActDeathStart);
    // The flag word is global, so the bit is taken off again to keep the wait out of later tests.
    GameFlags::ClearBits(10, 0x10000000u);
}

// A cut (hit categories 1 and 2) flings this drone and makes a copy that
// starts dead as the other half.
TEST_F(Em0010IntakeTest, ACutMakesTheOtherHalf)
{
    struct Case {
        int type;
        std::int32_t parameter, halfParameter;
    };
    float x = -6.0f;
    // The two halves take neighbouring parameters, the copy's being one less than the original's:
    // 3 and 2 for type 68, 1 and 0 for type 55.
    for (const Case c : {Case{68, 3, 2}, Case{55, 1, 0}}) {
        em0010* e = Drone(0x20010, 0, At(x, 3.0f, 10.0f));
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        const int before = ObjManager::CountById(0x20010, 0);
        Hit(*e, c.type, 5000);
        EXPECT_EQ(e->action, em0010::kActFling) << c.type;
        EXPECT_EQ(e->parameter, c.parameter) << c.type;
        ASSERT_EQ(ObjManager::CountById(0x20010, 0), before + 1) << c.type;
        em0010* half = nullptr;
        // The bound is inclusive because there are now before + 1 objects. The copy is told apart
        // by standing at the same x as the original; the 6 units between rows keep drones of
        // another row from matching.
        for (int i = 0; i <= before; ++i)
            if (em0010* o = AsEm0010(ObjManager::FindByIdIndex(0x20010, i));
                o != nullptr && o != e && !o->IsRetired() && std::fabs(o->Position().x - e->Position().x) < 1e-4f)
                half = o;
        ASSERT_NE(half, nullptr);
        EXPECT_EQ(half->hp, 0);
        EXPECT_EQ(half->action, em0010::kActFling);
        EXPECT_EQ(half->parameter, c.halfParameter) << c.type;
        half->Retire();
        e->Retire();
    }
}

TEST_F(Em0010IntakeTest, TheSetUpEnablesTheNearTestTheLodAndTheTimedStateByRoom)
{
    em0010* small = Drone(0x20010, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->contactTest, 1u);
    ASSERT_NE(small->GetMesh(0), nullptr);
    // The small drone's detail distances shrink with its 0.6 scale, to 4.8 and 9.6, while the
    // large one keeps the full 16.
    EXPECT_FLOAT_EQ(small->GetMesh(0)->GetLodDistance(0), 0.6f * 8.0f);
    EXPECT_FLOAT_EQ(small->GetMesh(0)->GetLodDistance(1), 0.6f * 16.0f);
    EXPECT_EQ(small->timedStateEnable, 1u);

    const int room = gGameProgress.checkpoint.areaRoom;
    const std::uint32_t options = gGameProgress.optionsE;
    // Both drones are spawned in the same room and their option words differ only in the top bit,
    // so neither the room nor the other bit switches the timed state off by itself.
    gGameProgress.checkpoint.areaRoom = 0x1c0;
    gGameProgress.optionsE = 0xc0000000u;
    em0010* marked = Drone(0x20011, 0, At(3.0f, 3.0f, 10.0f));
    gGameProgress.optionsE = 0x40000000u;
    em0010* unmarked = Drone(0x20011, 0, At(6.0f, 3.0f, 10.0f));
    // The globals go back before the null checks, since a failed ASSERT leaves the test at once.
    gGameProgress.checkpoint.areaRoom = room;
    gGameProgress.optionsE = options;
    ASSERT_NE(marked, nullptr);
    ASSERT_NE(unmarked, nullptr);
    EXPECT_EQ(marked->timedStateEnable, 0u) << "no timed state in the marked chapter's room 0x1c0";
    EXPECT_EQ(unmarked->timedStateEnable, 1u);
    EXPECT_FLOAT_EQ(marked->GetMesh(0)->GetLodDistance(1), 16.0f);
}

} // namespace

namespace {

using em0010test::At;

// The motion's touch window (size 0.8) on a small drone is 0.6 of its
// size before the shape takes the body's scale (0.6); none in slow motion.
TEST_F(Em0010IntakeTest, TheTouchWindowsShrinkOnSmallDronesAndRestInSlowMotion)
{
    struct Case {
        std::uint32_t id;
        bool slow;
        float radius;
    };
    float x = -6.0f;
    // The small drone's radius is reduced twice, 0.8 * 0.6 * 0.6 = 0.288; the large one keeps 0.8.
    for (const Case c : {Case{0x20010, false, 0.8f * 0.6f * 0.6f}, Case{0x20011, false, 0.8f},
                         Case{0x20010, true, 0.0f}}) {
        em0010* e = Drone(c.id, 0, At(x, 3.0f, 10.0f));
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        e->timeScale = 1.0f;
        ASSERT_EQ(e->PlayMotion(0x001, 0.0f, 9), 1);
        // Only the motion is advanced, not the drone's whole frame, so PostSeqAttacks is the one
        // step that handles the window here.
        for (int i = 0; i < 10; ++i)
            e->motion.Update();
        e->UpdateMatrices();
        // The slow state is shared by the whole program, so it is set just around the one call and
        // cleared before anything is checked.
        SlowMotionManager::playerSlowState.store(c.slow ? 1 : 0);
        e->PostSeqAttacks();
        SlowMotionManager::playerSlowState.store(0);
        EXPECT_EQ(e->seqAttackVolume(0).active, c.slow ? 0 : 1) << std::hex << c.id;
        if (!c.slow) {
            EXPECT_NEAR(e->seqAttackVolume(0).radius, c.radius, 1e-4f) << std::hex << c.id;
        }
    }
}

} // namespace

namespace {

using em0010test::At;

int gBarrierBullets = 0;
D3DXVECTOR4 gBarrierBulletDirection;
void CountBarrierBullet(const cObj*, int, const D3DXVECTOR4&, const D3DXVECTOR4& direction, int)
{
    ++gBarrierBullets;
    gBarrierBulletDirection = direction;
}

// The barrier sends a shot (types 0-6) back along the reversed hit and
// lets anything else vanish; the leader takes no damage either way.
TEST_F(Em0010IntakeTest, TheBarrierSendsShotsBack)
{
    ASSERT_NE(Player(At(0, 0, 30.0f)), nullptr);
    cObjPlayerHooks hooks = ObjPlayerHooks();
    const cObjPlayerHooks saved = hooks;
    hooks.spawnAimedBullet = CountBarrierBullet;
    SetObjPlayerHooks(hooks);
    em0010* e = Drone(0x20012, 0, At(0, 3.0f, 10.0f));
    ASSERT_NE(e, nullptr);
    const int hp = e->hp;
    // 0 and 6 are the ends of the range that is sent back, 7 is the first type outside it and 50
    // lies well beyond.
    for (const int type : {0, 6, 7, 50}) {
        gBarrierBullets = 0;
        e->barrierVolume().SetHit(type, 10, D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), e->Position());
        // The result is 0 whether the shot goes back or vanishes, so the return value does not
        // tell the two apart; the bullet count does.
        EXPECT_EQ(e->OnBarrierHit(e->barrierVolume()), 0);
        EXPECT_EQ(gBarrierBullets, type <= 6 ? 1 : 0) << type;
        if (type <= 6) {
            EXPECT_FLOAT_EQ(gBarrierBulletDirection.z, -1.0f) << type;
        }
    }
    // One check after the loop covers all four hits, as nothing in between refills the hit points.
    EXPECT_EQ(e->hp, hp);
    SetObjPlayerHooks(saved);
}

} // namespace

#include "effectobj/SoundLog.h"
#include "obj/ObjectSoundTable.h"

namespace {

using em0010test::At;

// At half hit points the large drone also calls cue 40 of its own table
// and the leader cue 46 of its own; the small drone only the family's 8.
TEST_F(Em0010IntakeTest, TheHalfHitPointStepCallsTheOwnTablesVoice)
{
    // Fifty empty entries are enough for cues 40 and 46 to be in range. The array is static
    // because the constexpr tables below hold its address, which must be a constant.
    static constexpr ObjectSoundCue kCues[50] = {};
    static constexpr ObjectSoundTable kTables[3] = {
        {0x20011, "em0011", kCues, 50}, {0x20012, "em0012", kCues, 50}, {0x20013, "em0013", kCues, 50}};
    InstallObjectSoundTables(kTables, 3);
    struct Case {
        std::uint32_t id;
        const char* bank;
    };
    float x = -6.0f;
    for (const Case c : {Case{0x20010, nullptr}, Case{0x20011, "em0011"}, Case{0x20012, "em0012"}}) {
        em0010* e = Drone(c.id, 0, At(x, 3.0f, 10.0f));
        x += 6.0f;
        ASSERT_NE(e, nullptr);
        effectobj_test::cSoundLog log;
        // Exactly half counts as reached. The value is set by hand and the step called directly,
        // so no hit cue gets into the log.
        e->hp = e->maxHp / 2;
        e->CheckHalfHp();
        int own = 0, family = 0;
        for (const auto& p : effectobj_test::cSoundLog::plays) {
            // The null check comes first so that the small drone's row never compares a bank name
            // with a null pointer.
            own += c.bank != nullptr && p.bank == c.bank ? 1 : 0;
            family += p.bank == "em0013" ? 1 : 0;
        }
        EXPECT_EQ(family, 1) << std::hex << c.id;
        EXPECT_EQ(own, c.bank != nullptr ? 1 : 0) << std::hex << c.id;
        e->Retire();
    }
    // The tables are global, so they are removed again for the tests that follow.
    InstallObjectSoundTables(nullptr, 0);
}

} // namespace
