// em0600's actions 1, 2 and 7-30 on the demo packs: the camera-side limbs
// and the volleys of the part assaults, the homing shots' aim, the pods'
// count and the nearest limb's opening; the stage drops, the rim bounce,
// the fall off stage C and the leave's choice; the hold's sweeps, its shot,
// the throw's recoil and the release without a captive; the stagger's
// window and checkpoint, the phase drop's rows and branches, the last hit
// points and the finale's scale; a course from phase 7 to the defeat.

#include "enemy/em0600/Em0600World.h"

#include "camera/CameraObjectRequests.h"

#include "enemy/em0100/Em0100World.h"
#include "enemy/em0600/ArenaSphere.h"
#include "enemy/em0600/Em0600ArenaPoints.h"
#include "enemy/em0600/Em0600Names.h"
#include "enemy/em0600/em0604.h"
#include "enemy/em0600/em0605.h"
#include "enemy/em0600/em0607.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/PlayerBossFinished.h"
#include "hw/os/DevSettings.h"
#include "obj/SlowMotionManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0600test::cEm0600World;
namespace C = Em0600Commands;

// The fixture's world comes up before SetUp and goes down after TearDown, and its constructor sets
// the difficulty to 2, clears the flag words and zeroes both checkpoint words, so each test starts
// from the same state. The boss and the player are made in SetUp, because the packs they need must
// be added first.
class Em0600Acts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // cEm0600World's own constructor and destructor leave the camera requests alone, so they
        // are cleared here and again in TearDown; otherwise a request left by one test could be
        // taken by the next.
        CameraObjectRequests::Reset();
        // A failed ASSERT in SetUp makes gtest skip the test body, so the tests can use boss and
        // player without a null check. TearDown still runs then, which is why it touches neither
        // pointer.
        ASSERT_TRUE(world.packReady);
        ASSERT_TRUE(world.AddPack(demodata::Em0604Pack(), "em0604.dat"));
        ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0605"), "em0605.dat"));
        ASSERT_TRUE(world.AddPack(demodata::Em0600CompanionPack("em0607"), "em0607.dat"));
        boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        player = world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        ASSERT_NE(player, nullptr);
        // The idle's decision stays quiet unless a test asks for it.
        boss->frontBlastCooldown = 1e6f;
    }
    void TearDown() override
    {
        CameraObjectRequests::Reset();
        // Slow motion is global and a stagger starts it. A test that ends inside the window would
        // leave it running for the next one.
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(1, 0x7fffffff, 0);
    }
    // Draining empties the queue, so a second call returns just what was queued since the first.
    // Tests that look for two commands keep one result and count in it; others call this and drop
    // the result to start from an empty queue.
    std::vector<ObjCommandQueue::cCommand> PlayerCommands() { return cEm0600World::Taken(*player); }
    // Frames until the test holds (at most `cap`); the frames run.
    template <class Test>
    int RunUntil(Test test, int cap = 600)
    {
        // The condition is checked before the first frame, so 0 comes back when it holds already.
        // A return equal to cap does not tell success from running out, so callers check the
        // boss's state afterwards.
        int f = 0;
        while (!test() && f < cap) {
            cEm0600World::Frame(*boss);
            ++f;
        }
        return f;
    }
    void In(int action, int step = 0, int parameter = 0)
    {
        // This only puts the boss into the action; no frame runs until the test asks for one.
        // Starting at a later step skips the earlier ones, so whatever those would have chosen,
        // such as volleyKind, must be set by hand.
        boss->SetAction(cObj::kModeNormal, action, step, parameter);
    }
    cEm0600World world;
    em0600* boss = nullptr;
    cGameObj* player = nullptr;
};

// ---- the tables

TEST(Em0600ActTables, EveryActionHasItsOwnRow)
{
    using E = em0600;
    // exec and rows are read in parallel and the loop is bounded by rows alone, so the two lists
    // must grow together. From the third entry on the row is the index plus 5: ActHoldSweepLow at
    // index 17 is checked against row 22.
    const E::Handler exec[] = {&E::ActPairAssault,  &E::ActTrioAssault,   &E::ActStageAEnter,  &E::ActStageA,
                               &E::ActStageBEnter,  &E::ActStageB,        &E::ActStageCEnter,  &E::ActStageC,
                               &E::ActStageCReturn, &E::ActStageLeave,    &E::ActGroundBurst,  &E::ActSectorStrike,
                               &E::ActArmOffer,     &E::ActArmShake,      &E::ActCaptureStart, &E::ActHold,
                               &E::ActRelease,      &E::ActHoldSweepLow,  &E::ActHoldSweepHigh, &E::ActHoldSlam,
                               &E::ActThrow,        &E::ActStagger,       &E::ActStaggerHit,   &E::ActPhaseDrop,
                               &E::ActThrowRecoil,  &E::ActFinale};
    const int rows[] = {1, 2, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27,
                        28, 29, 30};
    for (std::size_t i = 0; i < std::size(rows); ++i)
        EXPECT_EQ(E::ActionExecTable[rows[i]], exec[i]) << rows[i];
}

// ---- the part assaults

TEST(Em0600Assault, CameraSectorsAndTheirLimbs)
{
    struct cCase {
        float bearing;
        int centred, sector, lead, second, third;
    };
    // The bearing is in radians and a sector is 2*pi/7, about 0.898, wide. Centred, sector 0
    // reaches half of that to each side, so 0.5 is already past 0.449 and gives 6. Not centred,
    // the edge lies at 0, so 0.1 gives 6 too. Positive bearings count down from 7: 2.3 / 0.898 =
    // 2.56 rounds to 3, and 7 - 3 = 4.
    for (const cCase c : {cCase{0.0f, 1, 0, 3, 0, 6}, cCase{0.0f, 0, 0, 3, 0, 6}, cCase{0.5f, 1, 6, 0, 6, 5},
                          cCase{0.1f, 0, 6, 0, 6, 5}, cCase{-0.5f, 1, 1, 2, 3, 0}, cCase{2.3f, 1, 4, 5, 4, 1},
                          cCase{-2.3f, 1, 3, 4, 1, 2}, cCase{1.4f, 1, 5, 6, 5, 4}, cCase{-1.4f, 1, 2, 1, 2, 3},
                          cCase{3.0f, 0, 3, 4, 1, 2}}) {
        const int s = em0600::SectorOf(c.bearing, c.centred);
        EXPECT_EQ(s, c.sector) << c.bearing << " " << c.centred;
        int limbs[3];
        // Limb numbers do not follow the ring. Going down from sector 0 the leads are 3, 0, 6, 5,
        // 4, 1, 2, and the second and third limbs are the next two in that order, wrapping round:
        // sector 1 leads with 2, followed by 3 and 0.
        em0600::CameraSideLimbs(s, limbs);
        EXPECT_EQ(limbs[0], c.lead) << c.bearing;
        EXPECT_EQ(limbs[1], c.second) << c.bearing;
        EXPECT_EQ(limbs[2], c.third) << c.bearing;
    }
}

TEST(Em0600Assault, TrioPatternsAndVolleysByDrawAndPhase)
{
    struct cCase {
        float first, second;
        int phase, pattern, volley;
    };
    // In phase 7 the first draw is ignored and the second decides: above 0.5 pattern 8, at 0.5 or
    // less pattern 9. Below phase 7 the first draw picks a third, with 1/3 still in the lowest and
    // 2/3 still in the middle one. The second draw then splits the lowest into 8 and 9 and the
    // highest into 10 and 11; in the middle it changes nothing.
    for (const cCase c : {// Phase 7: always the first pattern, volley 1 or 2.
                          cCase{0.2f, 0.8f, 7, 8, 1}, cCase{0.5f, 0.3f, 7, 9, 2}, cCase{0.9f, 0.6f, 7, 8, 1},
                          cCase{0.9f, 0.5f, 7, 9, 2},
                          // Below: pattern 4 gives volley 5, pattern 5 volley 3.
                          cCase{0.5f, 0.0f, 6, 12, 5}, cCase{2.0f / 3.0f, 0.9f, 3, 12, 5},
                          cCase{0.9f, 0.8f, 6, 10, 3}, cCase{0.9f, 0.2f, 1, 11, 3}, cCase{1.0f / 3.0f, 0.7f, 4, 8, 1},
                          cCase{0.1f, 0.4f, 2, 9, 2}}) {
        // The volley starts at a value no case expects, so a path that leaves the out parameter
        // unwritten fails.
        int volley = -1;
        EXPECT_EQ(em0600::TrioPatternFor(c.first, c.second, c.phase, &volley), c.pattern) << c.first << " " << c.phase;
        EXPECT_EQ(volley, c.volley) << c.first << " " << c.phase;
    }
}

TEST_F(Em0600Acts, InPhaseSevenTheTrioFiresVolleyOneOrTwoAndLogsIt)
{
    boss->phase = 7;
    for (int round = 0; round < 3; ++round) {
        // Each round clears the kind left by the one before, so that the volley seen at step 3 was
        // chosen in this round. Which of the two comes up depends on a draw, so both are accepted,
        // and the limbs' pattern is checked against the one that came.
        boss->volleyKind = 0;
        In(em0600::kActTrioAssault);
        // Leaving the action also stops the run, so a trio that breaks off early fails at the next
        // assertion at once instead of running to the cap.
        RunUntil([&] { return boss->action != em0600::kActTrioAssault || boss->step >= 3; });
        ASSERT_EQ(boss->action, em0600::kActTrioAssault);
        EXPECT_TRUE(boss->lastVolley == 1 || boss->lastVolley == 2) << boss->lastVolley;
        EXPECT_EQ(boss->cameraCueVolley, 1);
        // The three limbs got the volley's pattern.
        for (int k : {boss->leadPart, boss->secondPart, boss->thirdPart})
            EXPECT_EQ(boss->Limb(k)->pattern, boss->lastVolley == 1 ? 8 : 9) << k;
    }
}

TEST_F(Em0600Acts, VolleyFiveIsOneBurstOfFourFanShots)
{
    // The run enters at step 2, past the choice of a volley, so the kind set here is the one
    // fired. All four shots are of type 49, unlike the homing shots, which are of type 45.
    boss->volleyKind = 5;
    In(em0600::kActTrioAssault, 2);
    RunUntil([&] { return boss->step >= 4; }, 700);
    EXPECT_EQ(boss->step >= 4, true);
    EXPECT_EQ(boss->fanShots, 4);
    EXPECT_EQ(boss->et0003Made, 4);
    EXPECT_EQ(boss->lastEt0003Type, 49);
}

TEST_F(Em0600Acts, EveryFourthHomingShotAimsAtThePlayer)
{
    // Counts 29 down to 0: 28, 24, ... 0 aim; the other 22 scatter.
    for (int count = 29; count >= 0; --count)
        boss->FireHomingShot(count, 0);
    EXPECT_EQ(boss->homingAimed, 8);
    EXPECT_EQ(boss->homingScattered, 22);
    EXPECT_EQ(boss->lastEt0003Type, 45);
    // The volley fires one every 10 frames after 120 until its 300 frames
    // run out, counting down from 29.
    em0600* b = world.Boss();
    // A second boss is used because its shot counters start at zero, while the fixture's already
    // hold the 30 shots fired above. RunUntil drives the fixture's boss, so this one is stepped by
    // its own loop.
    ASSERT_NE(b, nullptr);
    b->frontBlastCooldown = 1e6f;
    b->volleyKind = 1;
    b->SetAction(cObj::kModeNormal, em0600::kActTrioAssault, 2, 0);
    for (int f = 0; f < 400 && b->step < 4; ++f)
        cEm0600World::Frame(*b);
    // shotCount is left at the number of the last shot, not at the next one. The first shot is 29
    // and the last 11, so 30 - 11 = 19 were fired.
    const int fired = 30 - b->shotCount;
    EXPECT_EQ(fired, 19);
    EXPECT_EQ(b->homingAimed + b->homingScattered, fired);
    // Counts 29 to 11: 28, 24, 20, 16 and 12 aim.
    EXPECT_EQ(b->homingAimed, 5);
}

TEST_F(Em0600Acts, NoVolleyBeforeTheFirstPatternFiresNothing)
{
    // Kind 0 means that no volley has been chosen. Entering at step 2 keeps it, and the firing
    // step then has to pass without a shot or a camera cue.
    boss->volleyKind = 0;
    In(em0600::kActTrioAssault, 2);
    RunUntil([&] { return boss->step >= 4; }, 400);
    EXPECT_EQ(boss->et0003Made, 0);
    EXPECT_EQ(boss->cameraCueVolley, 0);
}

TEST(Em0600Assault, PodsFillUpToTheDifficultysCount)
{
    struct cCase {
        int live, strong, made;
    };
    // The target is two pods, or three when the second argument is set, and the live ones are
    // taken off it: (1, 0) makes 1 and (0, 1) makes 3. More live pods than the target, as in (5,
    // 0), gives 0 and not a negative count.
    for (const cCase c : {cCase{2, 0, 0}, cCase{0, 0, 2}, cCase{1, 0, 1}, cCase{2, 1, 1}, cCase{0, 1, 3},
                          cCase{3, 1, 0}, cCase{5, 0, 0}})
        EXPECT_EQ(em0600::PodsToMake(c.live, c.strong), c.made) << c.live << " " << c.strong;
}

TEST_F(Em0600Acts, APairAssaultRaisesItsLimbsAndEndsWhenTheLeadIsDone)
{
    In(em0600::kActPairAssault);
    // By step 3 both limbs must stand with 2000 hit points. The draw may give the lead pattern 1,
    // 4 or 5, so the test accepts each of them.
    RunUntil([&] { return boss->action != em0600::kActPairAssault || boss->step >= 3; }, 200);
    ASSERT_EQ(boss->step, 3);
    EXPECT_EQ(boss->partHp[boss->leadPart], 2000);
    EXPECT_EQ(boss->partHp[boss->secondPart], 2000);
    const int pattern = boss->Limb(boss->leadPart)->pattern;
    EXPECT_TRUE(pattern == 1 || pattern == 4 || pattern == 5) << pattern;
    RunUntil([&] { return boss->action != em0600::kActPairAssault; }, 600);
    EXPECT_EQ(boss->action, em0600::kActIdle);
}

TEST_F(Em0600Acts, WithoutALeadLimbTheAssaultEndsAfterItsWait)
{
    // Limbs 3 and 0 are the first and second of sector 0, so both places of the pair are empty.
    // The assault must still wait its time and return to idle instead of hanging on a lead that
    // can never report its end.
    boss->parts[3].Clear();
    boss->parts[0].Clear();
    boss->leadPart = 3;
    In(em0600::kActPairAssault, 1);
    // No camera: sector 0, lead 3, which is gone.
    const int frames = RunUntil([&] { return boss->action != em0600::kActPairAssault; }, 400);
    EXPECT_EQ(boss->action, em0600::kActIdle);
    // The lower bound shows that the wait was really served. The check for idle above rules out
    // that the loop merely ran into its cap of 400.
    EXPECT_GE(frames, 359);
}

TEST_F(Em0600Acts, ALimbExactlySixtyAwayStillOpens)
{
    boss->stageA = 1;
    cEm0600World::Frame(*boss);
    // Limb 2 alone keeps hit points, so it is the one limb that can be opened and lastOpened can
    // end as nothing but 2 or -1.
    for (int k = 0; k < em0600::kLimbs; ++k)
        boss->partHp[k] = k == 2 ? 100 : 0;
    const cModelNode* b = boss->Limb(2)->GetBone(em0601::kBone);
    ASSERT_NE(b, nullptr);
    // A player whose offset from the bone squares to exactly 3600.
    float x = b->world._41 + 60.0f;
    // Adding 60 to a bone coordinate and subtracting it again can round, so x may sit slightly
    // off. The loop moves it one float at a time until the squared offset is exactly 3600, which
    // is 60 * 60. The values of 1e9 only give nextafter a direction.
    for (int i = 0; i < 64 && (x - b->world._41) * (x - b->world._41) != 3600.0f; ++i)
        x = std::nextafter(x, (x - b->world._41) * (x - b->world._41) > 3600.0f ? -1e9f : 1e9f);
    ASSERT_EQ((x - b->world._41) * (x - b->world._41), 3600.0f);
    // Height and depth are copied from the bone, so the whole distance lies along x and the value
    // searched for above is the one compared.
    player->centre = D3DXVECTOR4(x, b->world._42, b->world._43, 1.0f);
    boss->lastOpened = -1;
    boss->OpenPartNearPlayer();
    EXPECT_EQ(boss->lastOpened, 2);
    // One float further out must no longer open the limb. Together with the case above this pins
    // the limit as inclusive: a squared distance of 3600 counts, the next larger one does not.
    player->centre.x = std::nextafter(x, x > b->world._41 ? 1e9f : -1e9f);
    boss->lastOpened = -1;
    boss->OpenPartNearPlayer();
    EXPECT_EQ(boss->lastOpened, -1);
    // Not while the phase drop runs.
    player->centre.x = x;
    boss->phaseDropCue = 1;
    boss->OpenPartNearPlayer();
    EXPECT_EQ(boss->lastOpened, -1);
}

// ---- the stages

TEST_F(Em0600Acts, AnAirbornePlayerGetsNoDropAndTheTimerResets)
{
    em0100test::cLinkPlayer p;
    p.Position() = p.centre = D3DXVECTOR4(0.0f, -60.0f, 0.0f, 1.0f);
    p.grounded = 0;
    // The global player now points at a local object, so it is set back to the fixture's player
    // before that object goes out of scope.
    gPlayer = &p;
    In(em0600::kActStageA);
    cEm0600World::Frame(*boss);
    ASSERT_EQ(boss->action, em0600::kActStageA);
    // Half a frame is left, so the next frame runs the timer out. It goes back to 300 whether or
    // not a drop was asked for, so a player in the air misses this drop and waits a full period
    // for the next.
    boss->dropTimer = 0.5f;
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->dropsAsked, 0);
    EXPECT_EQ(boss->dropTimer, 300.0f);
    p.grounded = 1;
    boss->dropTimer = 0.5f;
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->dropsAsked, 1);
    EXPECT_EQ(boss->dropTimer, 300.0f);
    gPlayer = player;
}

TEST_F(Em0600Acts, TheRimBouncesOnlyAPlayerFacingTowardB)
{
    namespace pts = Em0600ArenaPoints;
    const pts::cPair& r = pts::kBounces[16];
    // The player is put 3.5 units from point a along the line to b, by scaling the vector from a
    // to b to unit length. It is then close to a with b straight ahead at the angle computed
    // below.
    const D3DXVECTOR3 ab(r.b.x - r.a.x, r.b.y - r.a.y, r.b.z - r.a.z);
    const float l = std::sqrt(ab.x * ab.x + ab.y * ab.y + ab.z * ab.z);
    player->Position() = player->centre =
        D3DXVECTOR4(r.a.x + 3.5f * ab.x / l, r.a.y + 3.5f * ab.y / l, r.a.z + 3.5f * ab.z / l, 1.0f);
    const float toward = player->GetAngleToPos(D3DXVECTOR4(r.b.x, r.b.y, r.b.z, 1.0f));
    // The result is the index of the record, or -1 for none. 1.0 radian off the direction to b
    // still bounces and 1.1 does not, so the limit lies between the two.
    EXPECT_EQ(em0600::BounceRecordFor(*player, toward + 3.1f), -1);
    EXPECT_EQ(em0600::BounceRecordFor(*player, toward + 1.1f), -1);
    EXPECT_EQ(em0600::BounceRecordFor(*player, toward + 1.0f), 16);
    EXPECT_EQ(em0600::BounceRecordFor(*player, toward - 0.2f), 16);
    // In stage A the grounded player facing B gets its bounce toward B.
    player->Angles().y = toward;
    boss->stageA = 1;
    boss->BouncePlayerOffRim();
    auto taken = PlayerCommands();
    ASSERT_EQ(cEm0600World::Count(taken, kPlayerEm0600Bounce), 1);
    // The target travels as one packed value in the command, so it returns rounded, and the
    // tolerance is half a packing step. The bounce is read with back(), so it has to be the last
    // command queued.
    float b[3];
    PlayerUnpackPoint(taken.back().value, b);
    EXPECT_NEAR(b[0], r.b.x, 0.0625f);
    EXPECT_NEAR(b[1], r.b.y, 0.0625f);
    EXPECT_NEAR(b[2], r.b.z, 0.0625f);
    // Not while the arm cycle's fight bit holds the drops.
    GameFlags::SetBits(18, 0x400u);
    boss->BouncePlayerOffRim();
    EXPECT_EQ(cEm0600World::Count(PlayerCommands(), kPlayerEm0600Bounce), 0);
}

TEST(Em0600Stages, CollidersByStageAndTheSlowCue)
{
    struct cCase {
        int a, b, c, slow, on;
    };
    // Stage A or B gives 1 unless the slow cue is on, and this is tested before stage C: (1, 1, 1,
    // 0) is 1. With the cue on, stage C still gives 2, as in (1, 0, 1, 1), while A alone falls to
    // 0.
    for (const cCase k : {cCase{1, 0, 0, 0, 1}, cCase{0, 1, 0, 0, 1}, cCase{1, 0, 0, 1, 0}, cCase{0, 0, 1, 0, 2},
                          cCase{0, 0, 1, 1, 2}, cCase{1, 0, 1, 1, 2}, cCase{1, 1, 1, 0, 1}, cCase{0, 0, 0, 0, 0}})
        EXPECT_EQ(em0600::CollidersOn(k.a, k.b, k.c, k.slow), k.on) << k.a << k.b << k.c << k.slow;
}

TEST(Em0600Stages, PackedPointsComeBackWithinAnEighth)
{
    for (const auto& r : Em0600ArenaPoints::kBounces) {
        float b[3];
        PlayerUnpackPoint(PlayerPackPoint(r.b.x, r.b.y, r.b.z), b);
        // Coordinates are stored in steps of 1/8, so rounding to the nearest step is off by at
        // most 1/16, or 0.0625.
        EXPECT_NEAR(b[0], r.b.x, 0.0625f);
        EXPECT_NEAR(b[1], r.b.y, 0.0625f);
        EXPECT_NEAR(b[2], r.b.z, 0.0625f);
    }
    float b[3];
    // Values out of range are clamped to the ends, -64 and 63.875, instead of wrapping round to
    // the far side, and NaN becomes 0. The range holds 1024 steps of 1/8, which is ten bits for
    // each axis.
    PlayerUnpackPoint(PlayerPackPoint(100.0f, -100.0f, NAN), b);
    EXPECT_EQ(b[0], 63.875f);
    EXPECT_EQ(b[1], -64.0f);
    EXPECT_EQ(b[2], 0.0f);
}

TEST_F(Em0600Acts, AFallOffStageCCostsAHundredOncePerCooldown)
{
    In(em0600::kActStageC);
    cEm0600World::Frame(*boss);
    // Whatever the first frame of stage C queued is thrown away, so that the loop below counts
    // only what the fall causes.
    PlayerCommands();
    player->Position() = D3DXVECTOR4(0.0f, -55.0f, 0.0f, 1.0f);
    int falls = 0;
    // The player is left at -55 throughout, so the fall condition holds in every frame and the
    // cooldown alone keeps the count at one.
    for (int f = 0; f < 240; ++f) {
        cEm0600World::Frame(*boss);
        for (const auto& c : PlayerCommands())
            if (c.command == kPlayerEm0600Fall) {
                ++falls;
                EXPECT_EQ(FallDamageOf(c.value), 100);
                EXPECT_EQ(FallKindOf(c.value), 0);
            }
    }
    EXPECT_EQ(falls, 1);
    // The cooldown ran out: the next frame costs again.
    cEm0600World::Frame(*boss);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(cEm0600World::Count(PlayerCommands(), kPlayerEm0600Fall), 1);
}

TEST_F(Em0600Acts, TheLeaveChoosesInTheFrameItStarts)
{
    struct cCase {
        D3DXVECTOR4 at;
        bool arm;
    };
    // The first player is 5 units from the axis (3, 4) and 40 down, which leads to the arm offer.
    // The second is 40 out at height 0 and gets one of the two attacks. One frame is run in each
    // case, so a choice made a frame later would fail.
    for (const cCase c : {cCase{D3DXVECTOR4(3.0f, -40.0f, 4.0f, 1.0f), true},
                          cCase{D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f), false}}) {
        player->Position() = player->centre = c.at;
        In(em0600::kActStageLeave);
        cEm0600World::Frame(*boss);
        if (c.arm)
            EXPECT_EQ(boss->action, em0600::kActArmOffer);
        else
            EXPECT_TRUE(boss->action == em0600::kActGroundBurst || boss->action == em0600::kActSectorStrike)
                << boss->action;
    }
    // Without the player it stays.
    gPlayer = nullptr;
    In(em0600::kActStageLeave);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->action, em0600::kActStageLeave);
    gPlayer = player;
}

TEST_F(Em0600Acts, TheStageAEntrySetsItsFlagAndMakesTheRim)
{
    // The requests are cleared again, so that the reset taken at the end can come only from this
    // entry.
    CameraObjectRequests::Reset();
    In(em0600::kActStageAEnter);
    RunUntil([&] { return boss->action != em0600::kActStageAEnter; }, 100);
    EXPECT_EQ(boss->action, em0600::kActStageA);
    EXPECT_EQ(boss->stageA, 1);
    // The rim ring's 19 shots.
    EXPECT_EQ(boss->et0003Made, 19);
    auto taken = PlayerCommands();
    EXPECT_EQ(cEm0600World::Count(taken, kPlayerTakeBossFrame), 1);
    ASSERT_EQ(cEm0600World::Count(taken, kPlayerEm0600Blow), 1);
    // The order of the blow among the player's commands is not fixed by the test, so it is
    // searched for instead of read from one end.
    for (const auto& c : taken)
        if (c.command == kPlayerEm0600Blow) {
            EXPECT_EQ(c.value, 342);
        }
    EXPECT_EQ(boss->cameraResets, 1);
    // The game camera's reset over 90 frames, asked once.
    float frames = 0.0f;
    int flag = 0;
    ASSERT_TRUE(CameraObjectRequests::TakeReset(&frames, &flag));
    EXPECT_EQ(frames, 90.0f);
    EXPECT_EQ(flag, 1);
    // Taking a reset consumes it. A second take that succeeded would mean that the entry had asked
    // for it more than once.
    EXPECT_FALSE(CameraObjectRequests::TakeReset(&frames, &flag));
}

// ---- capture, hold and throw

TEST(Em0600Capture, HoldSweepsByThePlayersPlace)
{
    struct cCase {
        float out, y;
        int action;
    };
    // Both sweeps need a distance above 14 and below 30. The low one covers heights between -10
    // and 2, the high one those between -17 and -10. The limits themselves belong to neither, so a
    // player at exactly -10 gets no sweep although both bands touch there.
    for (const cCase c : {cCase{20, -12, em0600::kActHoldSweepHigh}, cCase{20, 0, em0600::kActHoldSweepLow},
                          cCase{20, -20, 0}, cCase{35, 0, 0}, cCase{14, 0, 0}, cCase{30, 0, 0},
                          cCase{20, 2, 0}, cCase{20, -10, 0}, cCase{20, -17, 0}, cCase{29.9f, 1.9f, 22}}) {
        EXPECT_EQ(em0600::HoldSweepFor(D3DXVECTOR4(0.0f, c.y, c.out, 1.0f)), c.action) << c.out << " " << c.y;
        // The same distance is tried in another direction: 0.6 and 0.8 form a unit vector, so 20
        // becomes (12, 16), again 20 out. The answer may depend on distance and height but not on
        // the bearing.
        EXPECT_EQ(em0600::HoldSweepFor(D3DXVECTOR4(c.out * 0.6f, c.y, c.out * 0.8f, 1.0f)), c.action) << c.out;
    }
}

TEST_F(Em0600Acts, HoldingACaptiveTheBodyTurnsToItsLowPointAndUpToItsForward)
{
    cGameObj* held = AsEm0604(world.Make(em0600::kEm0604, ObjSpawnInfo{}, false));
    ASSERT_NE(held, nullptr);
    boss->captive.Set(held);
    const D3DXVECTOR4& o = em0600::ArenaCentre;
    // Captive and player lie on different axes: the captive 60 along x and 100 up, the player 50
    // along z. Turning toward the player would leave _33 at 1, so _31 near 1 shows which of them
    // was followed, and that the captive's height was left out.
    held->Position() = D3DXVECTOR4(o.x + 60.0f, o.y + 100.0f, o.z, 1.0f);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    held->SetRotationMatrix(identity);
    boss->SetRotationMatrix(identity);
    player->Position() = player->centre = D3DXVECTOR4(o.x, o.y, o.z + 50.0f, 1.0f);
    // No frame runs in this test, so the time scale is set by hand. The one call below has to
    // complete the quarter turn from +z to +x.
    boss->timeScale = 1.0f;
    boss->TurnTowardPlayer(1.0f, 3.1415927f);
    const D3DXMATRIX& m = boss->RotationMatrix();
    EXPECT_NEAR(m._31, 1.0f, 1e-3f) << "forward toward the captive's low point, not the player";
    EXPECT_NEAR(m._23, 1.0f, 1e-3f) << "up along the captive's forward";
}

TEST_F(Em0600Acts, TheHoldShootsFromAboveEvery180Frames)
{
    // The course made by hand (this world's object manager makes none).
    boss->captive.Set(world.Make(em0600::kEm0604, ObjSpawnInfo{}, false));
    ASSERT_NE(AsEm0604(boss->captive.Get()), nullptr);
    // At 50 out HoldSweepFor gives no sweep, so the player's place does not lead the hold into
    // another action before its shot is due.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    In(em0600::kActHold);
    for (int f = 0; f < 179; ++f) {
        cEm0600World::Frame(*boss);
        ASSERT_EQ(boss->action, em0600::kActHold) << f;
    }
    EXPECT_EQ(boss->et0003Made, 0);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->et0003Made, 1);
    EXPECT_EQ(boss->lastEt0003Type, 45);
    EXPECT_EQ(boss->homingAimed, 1);
}

TEST_F(Em0600Acts, ACaptiveThatFailedToCreateEndsTheHoldAtOnce)
{
    // This world's object manager makes no em0604: the slot stays empty.
    EXPECT_EQ(boss->SpawnCaptive(), nullptr);
    EXPECT_EQ(boss->captive.Get(), nullptr);
    In(em0600::kActHold);
    // The hold finds its slot empty in its first frame and goes to the release, which in turn must
    // reach idle without a captive to let go.
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->action, em0600::kActRelease);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->action, em0600::kActIdle);
}

TEST_F(Em0600Acts, TheCourseFinishes180FramesPastItsTimeAndTheHoldLetsGo)
{
    em0604* course = AsEm0604(world.Make(em0600::kEm0604, ObjSpawnInfo{}, false));
    ASSERT_NE(course, nullptr);
    boss->captive.Set(course);
    course->timeLeft = 0.0f;
    // Running out of time is not yet the end: with timeLeft at 0 and no overtime passed, the
    // course still counts as going.
    EXPECT_EQ(Em0600Names::IsExpired(*boss), 0);
    In(em0600::kActHold);
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 50.0f, 1.0f);
    int frames = 0;
    while (boss->action == em0600::kActHold && frames < 300) {
        // Frame steps only the boss, its limbs and their faces, so the course is updated here,
        // ahead of the boss. Once retired it gets no more updates, while the boss goes on until it
        // has left the hold.
        if (!course->IsRetired())
            course->Update();
        cEm0600World::Frame(*boss);
        ++frames;
    }
    EXPECT_EQ(boss->action, em0600::kActRelease);
    EXPECT_EQ(frames, 182);
    EXPECT_EQ(boss->captive.Get(), nullptr);
    EXPECT_TRUE(course->IsRetired());
}

TEST_F(Em0600Acts, TheThrowPromptFollowsTheCoursesGoalAndNothingElseCounts)
{
    em0604* course = AsEm0604(world.Make(em0600::kEm0604, ObjSpawnInfo{}, false));
    ASSERT_NE(course, nullptr);
    // The course gets one update before its goal is asked for. The player is then placed 4 units
    // from that point, which counts as in reach.
    course->Update();
    D3DXVECTOR4 goal;
    ASSERT_EQ(course->GoalPoint(&goal), 1);
    boss->captive.Set(course);
    player->Position() = player->centre = D3DXVECTOR4(goal.x + 4.0f, goal.y, goal.z, 1.0f);
    EXPECT_EQ(Em0600Names::IsPlayerInReach(*boss), 1);
    // 100 frames into the overtime the goal still answers, past 180 not.
    course->timeLeft = 0.0f;
    course->overtime = 100.0f;
    EXPECT_EQ(Em0600Names::IsPlayerInReach(*boss), 1);
    course->overtime = 181.0f;
    EXPECT_EQ(Em0600Names::IsPlayerInReach(*boss), 0);
    EXPECT_EQ(Em0600Names::IsExpired(*boss), 1);
    // Any other object in the slot is no course: expired, never in reach.
    course->overtime = 0.0f;
    cObj* other = world.Make(em0600::kEm0605, ObjSpawnInfo{}, false);
    ASSERT_NE(other, nullptr);
    // The other object stands right on the goal, so distance cannot be the reason for the refusal;
    // only its type differs.
    other->Position() = goal;
    boss->captive.Set(other);
    EXPECT_EQ(Em0600Names::IsPlayerInReach(*boss), 0);
    EXPECT_EQ(Em0600Names::IsExpired(*boss), 1);
}

TEST_F(Em0600Acts, ThrowRecoilOnSpecialKindsResumesAt20b)
{
    In(em0600::kActThrow);
    cEm0600World::Frame(*boss);
    ASSERT_EQ(boss->throwWindow, 1);
    boss->hp = boss->lastHpWord = 50000;
    // These three kinds hurt without breaking the throw. The kinds 280 and 291, tried below, lie
    // on either side of them and do cause the recoil, so the exception is a gap inside a wider
    // range.
    for (int kind : {286, 287, 288}) {
        boss->TakeHit(cEm0600World::Hit(kind, 10), -1);
        EXPECT_EQ(boss->action, em0600::kActThrow) << kind;
    }
    boss->TakeHit(cEm0600World::Hit(280, 10), -1);
    EXPECT_EQ(boss->action, em0600::kActThrowRecoil);
    // A further special hit during the recoil starts it again.
    boss->TakeHit(cEm0600World::Hit(291, 10), -1);
    EXPECT_EQ(boss->action, em0600::kActThrowRecoil);
    EXPECT_EQ(boss->step, 0);
    RunUntil([&] { return boss->action != em0600::kActThrowRecoil; }, 100);
    EXPECT_EQ(boss->action, em0600::kActThrow);
    // The recoil goes back to step 2 and not to the start, so the throw carries on from there and
    // reaches step 3 in the next frame.
    EXPECT_EQ(boss->step, 2);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->step, 3);
}

TEST_F(Em0600Acts, TheThrowRunsToItsEndAndReleasesThePair)
{
    In(em0600::kActThrow);
    cEm0600World::Frame(*boss);
    RunUntil([&] { return boss->step >= 3; }, 100);
    ASSERT_EQ(boss->step, 3);
    // The timer is cut short so that the throw ends within a few frames. This waits for step 3, so
    // that the steps before it cannot set the timer again.
    boss->throwTimer = 0.0f;
    // The pair made by hand (this world's object manager makes none).
    cObj* first = world.Make(em0600::kEm0605, ObjSpawnInfo{}, false);
    cObj* second = world.Make(em0600::kEm0607, ObjSpawnInfo{}, false);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    boss->throwPair[0].Set(first);
    boss->throwPair[1].Set(second);
    RunUntil([&] { return boss->action != em0600::kActThrow; }, 200);
    EXPECT_EQ(boss->action, em0600::kActIdle);
    EXPECT_EQ(boss->throwPair[0].Get(), nullptr);
    EXPECT_EQ(boss->throwPair[1].Get(), nullptr);
    // The release empties the boss's slots but does not destroy the pair here: both objects are
    // still readable through the local pointers, and each has been sent to its action 1.
    EXPECT_EQ(first->action, 1);
    EXPECT_EQ(second->action, 1);
    EXPECT_EQ(second->IsActive(), 0);
    EXPECT_EQ(boss->musicSwitched, 0);
}

// ---- stagger, phase drop and finale

TEST_F(Em0600Acts, TheStaggerWindowByDifficulty)
{
    for (const int d : {4, 2}) {
        // The world saved the difficulty when it was built and puts it back in its destructor, so
        // the test may change the global freely.
        gGameProgress.difficulty = d;
        In(em0600::kActStagger);
        RunUntil([&] { return boss->step >= 2; }, 100);
        EXPECT_EQ(boss->slowWindow, d == 4 ? 120.0f : 180.0f) << d;
        EXPECT_NE(SlowMotionManager::IsRunning(), 0);
        // Slow motion is stopped between the rounds; otherwise the second check that it is running
        // could be met by the first round's window.
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
    }
}

TEST_F(Em0600Acts, AStaggerInStageCSavesCheckpointFourAndARestartIsPhaseThree)
{
    boss->stageC = 1;
    boss->StartStagger();
    cEm0600World::Frame(*boss);
    EXPECT_EQ(BossCheckpoint::ArenaWord(), 4u);
    EXPECT_EQ(boss->stageC, 0);
    // The phase is moved to 6 first, so that the 3 read afterwards must come from the checkpoint
    // and not from a value that was there already.
    boss->phase = 6;
    boss->RestoreCheckpoint();
    EXPECT_EQ(boss->phase, 3);
    EXPECT_EQ(boss->hp, 56000);
    // Out of stage C: no checkpoint.
    BossCheckpoint::SetArenaWord(0);
    boss->stageA = 1;
    In(em0600::kActStagger);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(BossCheckpoint::ArenaWord(), 0u);
}

TEST_F(Em0600Acts, TheWindowClosingWithoutTheFinisherRecoversToPhaseOne)
{
    boss->hp = boss->lastHpWord = 1;
    boss->phase = 1;
    In(em0600::kActStagger);
    RunUntil([&] { return boss->step >= 3; }, 100);
    cEm0600World::Frame(*boss);
    EXPECT_EQ(boss->finisherPrompt, 1);
    EXPECT_GT(boss->prompts[2], 0);
    // The window is closed by hand instead of waiting out its frames. Nobody has taken the
    // finisher, so the boss gets up with 12666 hit points in place of 1, stays in phase 1, and
    // slow motion has to be over.
    boss->slowWindow = 0.0f;
    RunUntil([&] { return boss->step >= 5; }, 10);
    EXPECT_EQ(boss->phase, 1);
    EXPECT_EQ(boss->hp, 12666);
    EXPECT_EQ(SlowMotionManager::IsRunning(), 0);
}

TEST(Em0600Finale, PhaseDropRows)
{
    struct cCase {
        int phase, parameter, breakLimb, sealLimb, mode;
    };
    // The parameter is the phase less one and the mode word is twice the phases already gone:
    // phase 4 gives 3 and 2 * (7 - 4) = 6. Phases outside 1 to 7 are clamped, so 0 and -3 use the
    // row of phase 1, and 9 that of phase 7.
    for (const cCase c : {cCase{7, 6, 1, 1, 0}, cCase{6, 5, 1, 1, 2}, cCase{5, 4, 3, 3, 4}, cCase{4, 3, 4, 4, 6},
                          cCase{3, 2, 4, 4, 8}, cCase{2, 1, 6, 6, 10}, cCase{1, 0, 0, 0, 12}, cCase{0, 0, 0, 0, 12},
                          cCase{-3, 0, 0, 0, 12}, cCase{9, 6, 1, 1, 0}}) {
        const em0600::cDropRow r = em0600::PhaseDropRow(c.phase);
        EXPECT_EQ(r.parameter, c.parameter) << c.phase;
        EXPECT_EQ(r.breakLimb, c.breakLimb) << c.phase;
        EXPECT_EQ(r.sealLimb, c.sealLimb) << c.phase;
        EXPECT_EQ(r.modeWord, c.mode) << c.phase;
    }
}

TEST_F(Em0600Acts, PhaseDropsBranchOnTheLoweredPhase)
{
    struct cCase {
        int phase, next, parameter, sealed;
    };
    for (const cCase c : {cCase{7, em0600::kActStageAEnter, 0, 1}, cCase{6, em0600::kActSummon, 0, 1},
                          cCase{5, em0600::kActSummon, 1, 3}, cCase{4, em0600::kActStageCReturn, 0, 4}}) {
        boss->phase = c.phase;
        // Phases 7 and 6 both seal limb 1, so a seal left from the first case would let the second
        // pass without sealing anything.
        for (int& s : boss->partSealed)
            s = 0;
        CameraObjectRequests::Reset();
        In(em0600::kActPhaseDrop);
        cEm0600World::Frame(*boss);
        // The drop's first frame asks the game camera for its boss view.
        EXPECT_NE(CameraObjectRequests::TakeWords() & CameraObjectRequests::kBossView, 0u) << c.phase;
        RunUntil([&] { return boss->action != em0600::kActPhaseDrop; }, 100);
        EXPECT_EQ(boss->phase, c.phase - 1) << c.phase;
        EXPECT_EQ(boss->action, c.next) << c.phase;
        EXPECT_EQ(boss->parameter, c.parameter) << c.phase;
        EXPECT_EQ(boss->partSealed[c.sealed], 1) << c.phase;
        // The fixture's sequence raises 30 before 5: the branch saw the drop.
        EXPECT_EQ(boss->phaseDropBranch, c.phase - 1) << c.phase;
        // The summon's effect follows the parameter (0: effect 5; 1: effect 63).
        if (c.next == em0600::kActSummon) {
            // The effect is set to a value that neither branch uses, so the number read after the
            // next frame was written by the summon itself.
            boss->summonEffect = -1;
            cEm0600World::Frame(*boss);
            EXPECT_EQ(boss->summonEffect, c.parameter != 0 ? 63 : 5) << c.phase;
        }
    }
}

TEST_F(Em0600Acts, TheLastHitPointBecomes2500AtFlag31AndLowPhasesOfferTheCapture)
{
    boss->phase = 1;
    // The drop starts from the last hit point of the lowest playable row. Phase 1 falls to 0, and
    // the hit points rise to 2500, which leaves the boss alive for the capture prompt.
    boss->hp = boss->lastHpWord = 1;
    In(em0600::kActPhaseDrop);
    RunUntil([&] { return boss->action != em0600::kActPhaseDrop; }, 100);
    EXPECT_EQ(boss->hp, 2500);
    EXPECT_EQ(boss->phase, 0);
    EXPECT_GT(boss->prompts[0], 0);
    EXPECT_GE(boss->bossFinished, 1);
    // The player's boss-finished word is asked through its queue.
    EXPECT_GE(cEm0600World::Count(PlayerCommands(), kPlayerBossFinished), 1);
}

TEST_F(Em0600Acts, AfterTheFinalesFourthStepTheBodyIsSmallAndTheEndIsTheDefeat)
{
    // This call stands in for the player's finishing move and starts the finale directly. The
    // shrunken body at step 5 is not the end yet: IsDefeated stays 0 until the remaining steps
    // have run.
    boss->OnPlayerEnterAction347();
    RunUntil([&] { return boss->step >= 5; }, 200);
    EXPECT_EQ(boss->finaleStarted, 1);
    EXPECT_FLOAT_EQ(boss->Scale().x, 0.025f);
    EXPECT_EQ(boss->IsDefeated(), 0);
    RunUntil([&] { return boss->IsDefeated() != 0; }, 400);
    EXPECT_EQ(boss->IsDefeated(), 1);
    EXPECT_EQ(boss->finaleStruck, 1);
}

TEST_F(Em0600Acts, ACourseFromPhaseSevenToTheFinaleEndsDefeated)
{
    // Phase 7 ends: the drop enters stage A.
    boss->hp = boss->lastHpWord = 76000;
    // From here the phase and the stage are reached through the boss's own transitions: the phase
    // drop lowers 7 to 6 and leads through the stage entry into stage A, with no action set by
    // hand.
    boss->EndPhase();
    RunUntil([&] { return boss->action == em0600::kActStageA; }, 200);
    ASSERT_EQ(boss->action, em0600::kActStageA);
    EXPECT_EQ(boss->phase, 6);
    EXPECT_EQ(boss->stageA, 1);
    // A stagger at 1 hit point offers the finisher, which the player takes.
    boss->hp = boss->lastHpWord = 1;
    // The stagger also takes the boss out of stage A, so the finale starts with no stage active.
    boss->StartStagger();
    RunUntil([&] { return boss->finisherPrompt != 0; }, 200);
    ASSERT_EQ(boss->finisherPrompt, 1);
    EXPECT_EQ(boss->stageA, 0);
    boss->OnPlayerEnterAction347();
    RunUntil([&] { return boss->IsDefeated() != 0; }, 600);
    EXPECT_EQ(boss->IsDefeated(), 1);
}

} // namespace

namespace {

// ---- the developer arena's first action

TEST(Em0600Arena, TheFirstActionKeyStartsTheTrioAtTheFirstUpdate)
{
    EXPECT_EQ(em0600::FirstActionOf(2), 2);
    EXPECT_EQ(em0600::FirstActionOf(5), 5);
    // Numbers such as 7 and 30 have rows in the action table but still give 0, so having a handler
    // is not enough to be accepted as a first action.
    for (int v : {0, -1, 7, 30, 1000})
        EXPECT_EQ(em0600::FirstActionOf(v), 0) << v;
    const std::string text = demodata::BossArenaSettingsText();
    // The settings must be in place before the boss is made, because devFirstAction already holds
    // the key's value before the first frame.
    DevSettings::SetText(text.data(), text.size());
    ASSERT_EQ(DevSettings::Parse(), 1);
    EXPECT_EQ(DevSettings::GetInt("DEV_BOSS", 0), 20600);
    {
        cEm0600World world;
        ASSERT_TRUE(world.packReady);
        em0600* boss = world.Boss();
        ASSERT_NE(boss, nullptr);
        world.Player(D3DXVECTOR4(0.0f, 0.0f, 40.0f, 1.0f));
        EXPECT_EQ(boss->devFirstAction, 2);
        cEm0600World::Frame(*boss);
        EXPECT_EQ(boss->action, em0600::kActTrioAssault);
        // The key works once. It is cleared when used, so later decisions of the boss are its own.
        EXPECT_EQ(boss->devFirstAction, 0);
        for (int f = 0; f < 200 && boss->step < 3; ++f)
            cEm0600World::Frame(*boss);
        EXPECT_EQ(boss->step, 3);
        EXPECT_TRUE(boss->lastVolley == 1 || boss->lastVolley == 2) << boss->lastVolley;
    }
    // The settings are global, so they are cleared once the inner scope has taken the world down;
    // a boss made by a later test would otherwise start with this action too.
    DevSettings::Clear();
}

} // namespace
