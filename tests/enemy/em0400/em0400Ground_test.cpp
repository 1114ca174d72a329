// em0400 on the ground, past its single-motion attacks: the dive, the
// chase under the floor, the emerge beside the player and the loop sound;
// the thrown parts, bombs, rocks and shots; the layered, shooting and
// throwing attacks; the catches and the burrow lunge.

#include "enemy/em0400/Em0400World.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "demodata/DemoEm0400.h"
#include "effectobj/et0003.h"
#include "enemy/em00a0.h"
#include "hw/math/HwAngle.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using em0400test::cEm0400World;
using em0400test::Em0400Made;

// Half a turn in radians. Yaw 0 faces +z and a positive yaw turns toward +x, so facing -x is minus
// half of this value.
constexpr float kHalfTurn = 3.1415927f;

// ---- burrowing

TEST(Em0400Burrow, TheEmergePointLiesAHundredAlongTheCameraViewAtHeightZero)
{
    struct cCase {
        D3DXVECTOR4 eye, target;
        float x, z;
    };
    // The centre has a height of 7 and unequal x and z, so a result that kept the height or
    // swapped the two axes would show up.
    const D3DXVECTOR4 centre(10.0f, 7.0f, 20.0f, 1.0f);
    // In the second row the view drops 50 over 3 units. If that height counted, the point would
    // move only about 6 along -x and not the full 100 from 10 to -90. In the third row the level
    // direction is (1, 1) / sqrt(2), which adds 70.710678 to both 10 and 20.
    const cCase cases[] = {
        // Looking along +z, -x, and diagonally; the eye's height never counts.
        {{0, 5, 0, 1}, {0, 5, 10, 1}, 10.0f, 120.0f},
        {{0, 50, 0, 1}, {-3, 0, 0, 1}, -90.0f, 20.0f},
        {{4, 1, 4, 1}, {5, 1, 5, 1}, 10.0f + 70.710678f, 20.0f + 70.710678f},
    };
    for (const cCase& c : cases) {
        const D3DXVECTOR4 p = em0400::EmergePoint(centre, c.eye, c.target);
        EXPECT_NEAR(p.x, c.x, 1.0e-3f);
        EXPECT_NEAR(p.z, c.z, 1.0e-3f);
        EXPECT_EQ(p.y, 0.0f);
    }
}

TEST_F(Em0400Made, TheDiveTakesNoHitsAndLeadsIntoTheLungeAtMinusFifty)
{
    boss->decisionDelay = 1000.0f;
    boss->StartAction(em0400::kActDive);
    int frames = 0;
    // The checks in the body run after the frame, so they also cover the frame that hands over to
    // the lunge: the hit protection, the burrowed mark and the zeroed time must all hold across
    // that change. The cap of 100 only keeps a dive that never ends from hanging the test.
    while (boss->action == em0400::kActDive && frames < 100) {
        cEm0400World::Frame(*boss);
        ++frames;
        EXPECT_GE(boss->noDamageTimer, 1.0f) << frames;
        EXPECT_EQ(boss->burrowed, 1);
        EXPECT_EQ(boss->timeSinceDive, 0.0f);
    }
    EXPECT_EQ(frames, demodata::kEm0400DiveFrames);
    EXPECT_EQ(boss->action, em0400::kActBurrowLunge);
    EXPECT_FLOAT_EQ(boss->Position().y, -50.0f);
}

TEST_F(Em0400Made, TheEmergeComesUpBeyondThePlayerAsTheCameraSeesItAndFacesIt)
{
    // The emerge point is worked out from the current camera's eye and target, so a camera has to
    // exist and be selected before the frame runs.
    ASSERT_EQ(CameraManager::Init(), 1);
    CameraManager::SetCurrent(0);
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The camera looks along +x; a wall between would not matter.
    camera->View().Set(D3DXVECTOR4(-50, 10, 60, 1), D3DXVECTOR4(0, 0, 60, 1), D3DXVECTOR4(0, 1, 0, 0));
    // Position and centre are both written by hand, here and below, because Frame steps only the
    // boss and its pods and so runs no update of the player's.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
    // Height and burrowed mark are set as a dive would leave them. The single frame that follows
    // must then do the whole emerge: place the boss at the player's (0, 60) plus 100 along the
    // view's +x, lift it to 0 and clear the mark.
    boss->Position().y = -60.0f;
    boss->burrowed = 1;
    boss->StartAction(em0400::kActEmerge);
    cEm0400World::Frame(*boss);
    EXPECT_NEAR(boss->Position().x, 100.0f, 0.5f);
    EXPECT_NEAR(boss->Position().z, 60.0f, 0.5f);
    EXPECT_NEAR(boss->Position().y, 0.0f, 0.5f);
    EXPECT_EQ(boss->burrowed, 0);
    // Facing -x is a yaw of minus a quarter turn, so adding a quarter turn gives 0. WrapAngle
    // makes the check hold as well for the same heading written as three quarters of a turn.
    EXPECT_NEAR(WrapAngle(boss->Angles().y + kHalfTurn / 2.0f), 0.0f, 0.05f) << "faces the player (-x)";
    EXPECT_FLOAT_EQ(boss->diveCooldown, 3600.0f);
    // At its end the surfacing steps of 23 from step 2.
    int frames = 0;
    while (boss->action == em0400::kActEmerge && frames < 100) {
        cEm0400World::Frame(*boss);
        ++frames;
    }
    EXPECT_EQ(boss->action, em0400::kActAttack10a);
    // The frame that changes the action may already have run a step of the new one, so 2 is a
    // lower bound and not an exact value.
    EXPECT_GE(boss->step, 2);
    CameraManager::Release();
}

// The chase's exits: player distance and bearing, own parameter.
TEST_F(Em0400Made, TheChaseBurstsOnlyAtOneFiftyToOneSeventyAheadAndFleesUntilTwoHundred)
{
    // With the boss at the origin and its yaw at 0, `ahead` is the player's z and `side` its x.
    // The last two fields are the action and parameter expected after one frame.
    struct cCase {
        float ahead, side;
        int parameter;
        float flee;
        int action, actionParameter;
    };
    // The two diagonal rows are both sqrt(110 * 110 * 2) = 155.6 away, inside the 150 to 170 band,
    // so they differ in bearing alone. The rows at 140 and 175 are straight ahead and fail on
    // distance alone. The chase's own parameter picks the exit: 0 gives the turn with parameter 1,
    // 1 gives the lunge.
    const cCase cases[] = {
        {160.0f, 0.0f, 0, 0.0f, em0400::kActBurrowTurn, 1},
        {160.0f, 0.0f, 1, 0.0f, em0400::kActBurrowLunge, 0},
        // To the negative side passes (the comparison is signed).
        {110.0f, -110.0f, 0, 0.0f, em0400::kActBurrowTurn, 1},
        // Off to the positive side, too near, too far, or still fleeing.
        {110.0f, 110.0f, 0, 0.0f, em0400::kActBurrowChase, 0},
        {140.0f, 0.0f, 0, 0.0f, em0400::kActBurrowChase, 0},
        {175.0f, 0.0f, 0, 0.0f, em0400::kActBurrowChase, 0},
        {160.0f, 0.0f, 0, 50.0f, em0400::kActBurrowChase, 0},
    };
    for (const cCase& c : cases) {
        // The frame of the previous case moved the boss, so the pose is put back each time.
        // Otherwise the distances in the table would no longer be those from the origin.
        boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        boss->Angles().y = 0.0f;
        boss->UpdateMatrices();
        player->Position() = player->centre = D3DXVECTOR4(c.side, 0.0f, c.ahead, 1.0f);
        // The chase is entered at step 1, past its opening step. The timers and the speed are
        // written after SetAction, so that the values of the case are the ones the frame sees.
        boss->SetAction(cObj::kModeNormal, em0400::kActBurrowChase, 1, c.parameter);
        boss->fleeTimer = c.flee;
        boss->chaseTimer = 360.0f;
        boss->burrowSpeed = 2.0f;
        cEm0400World::Frame(*boss);
        EXPECT_EQ(boss->action, c.action) << c.ahead << " " << c.side << " " << c.parameter;
        EXPECT_EQ(boss->parameter, c.actionParameter) << c.ahead << " " << c.side;
    }
    // Fleeing with the player beyond 200: the flee ends that frame.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 230.0f, 1.0f);
    // The boss is still only a frame's travel from the origin, so the player at 230 is beyond the
    // 200 that ends the flee. The timer must fall from 100 to exactly 0 at once, and the chase
    // goes on, since 230 is outside the band for a burst.
    boss->SetAction(cObj::kModeNormal, em0400::kActBurrowChase, 1, 0);
    boss->fleeTimer = 100.0f;
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->fleeTimer, 0.0f);
    EXPECT_EQ(boss->action, em0400::kActBurrowChase);
}

TEST_F(Em0400Made, TheChaseFleesFasterThenClosesWithAGrowingTurn)
{
    // Facing away from the player: the flee runs straight on.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f);
    boss->Angles().y = kHalfTurn;
    boss->UpdateMatrices();
    boss->StartAction(em0400::kActBurrowChase);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->loopSeRequest, 0) << "taken by the frame's PostUpdate";
    // The flee starts at 0.5 and gains 0.1 a frame scaled by timeScale, so at a scale of 1 the
    // first frame leaves 0.6.
    EXPECT_NEAR(boss->burrowSpeed, 0.5f + 0.1f * boss->timeScale, 1.0e-5f);
    const float z = boss->Position().z;
    for (int i = 0; i < 10; ++i)
        cEm0400World::Frame(*boss);
    EXPECT_LT(boss->Position().z, z) << "it heads away from the player";
    // The flee is cut short by hand to reach the closing part. The player is put 100 away, short
    // of the 150 where a burst could end the chase.
    boss->fleeTimer = 0.0f;
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, boss->Position().z + 100.0f, 1.0f);
    const float rate = boss->burrowTurnRate;
    cEm0400World::Frame(*boss);
    // The turn rate grows by 0.0008726646 radians a frame, which is 0.05 of a degree.
    EXPECT_NEAR(boss->burrowTurnRate, rate + 0.0008726646f, 1.0e-6f);
    EXPECT_GE(boss->burrowSpeed, 2.0f);
}

TEST_F(Em0400Made, ALongBurrowSinksAndEmerges)
{
    boss->burrowed = 1;
    boss->burrowTime = 1300.0f;
    boss->StartAction(em0400::kActBurrowChase);
    // At 500 the player is far outside the burst band, so the long burrow time is the only thing
    // that can end this chase.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, 500.0f, 1.0f);
    boss->Position().y = -49.0f;
    int frames = 0;
    while (boss->action == em0400::kActBurrowChase && frames < 10) {
        cEm0400World::Frame(*boss);
        ++frames;
    }
    // From -49 the heights are -49.5, -50 and -50.5. The limit is strict, so the second frame at
    // exactly -50 does not end the chase and the third does.
    EXPECT_EQ(frames, 3) << "0.5 a frame below -50";
    EXPECT_EQ(boss->action, em0400::kActEmerge);
}

TEST_F(Em0400Made, TheTurnAndSinkTurnsThirtyFramesWithItsParameterThenEmerges)
{
    // Parameter 0 sinks with the heading held, while 1 also turns toward the player, who stands on
    // the +x side, so the yaw must grow. Both must end in the emerge.
    for (int parameter : {0, 1}) {
        boss->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        boss->Angles().y = 0.0f;
        boss->UpdateMatrices();
        player->Position() = player->centre = D3DXVECTOR4(100.0f, 0.0f, 0.0f, 1.0f);
        boss->StartAction(em0400::kActBurrowTurn, parameter);
        cEm0400World::Frame(*boss);
        if (parameter != 0) {
            EXPECT_GT(boss->Angles().y, 0.05f) << "turned toward the player";
        } else {
            EXPECT_NEAR(boss->Angles().y, 0.0f, 1.0e-4f);
        }
        int frames = 0;
        while (boss->action == em0400::kActBurrowTurn && frames < 300) {
            cEm0400World::Frame(*boss);
            ++frames;
        }
        EXPECT_EQ(boss->action, em0400::kActEmerge) << parameter;
        // The loop stops when the emerge has been chosen but before it has run a frame. That first
        // frame would lift the boss to 0, so the depth can still be read here.
        EXPECT_LT(boss->Position().y, -50.0f) << parameter;
    }
}

TEST_F(Em0400Made, TheLoopSoundRunsOnlyWhileTheChaseAsksForIt)
{
    // A running sound (the test packs carry no sound table, so the handle
    // is set by hand) stays while the chase asks each frame and stops the
    // first frame that does not.
    constexpr std::uint32_t kRunning = 0x7ff0u;
    boss->loopSe = kRunning;
    boss->StartAction(em0400::kActBurrowChase);
    for (int i = 0; i < 3; ++i) {
        cEm0400World::Frame(*boss);
        EXPECT_EQ(boss->loopSe, kRunning) << i;
    }
    boss->StartAction(em0400::kActWait);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->loopSe, 0u);
    EXPECT_EQ(boss->loopSeRequest, 0);
}

// ---- thrown parts, bombs, rocks, shots

TEST(Em0400Throws, TheFlagsLaunchBySideAndDifficulty)
{
    struct cCase {
        bool negative;
        int difficulty;
        int count;
    };
    // The ten highest bits, one for each thrown part's flag. The answer uses the ten lowest bits
    // instead: 0x1f for the five parts of the negative side and 0x3e0 for the five of the other.
    const std::uint32_t all = 0xffc00000u;
    // With all the flags raised, the difficulty alone sets the count: 2 parts on 0 and 1, 3 on 2,
    // and 5 on 3 and 4, the same for both sides.
    const cCase cases[] = {{true, 0, 2}, {true, 1, 2}, {true, 2, 3}, {true, 3, 5}, {true, 4, 5},
                           {false, 0, 2}, {false, 2, 3}, {false, 4, 5}};
    for (const cCase& c : cases) {
        const std::uint32_t launch = em0400::ThrownPartsOfFlags(all, c.negative, c.difficulty);
        EXPECT_EQ(__builtin_popcount(launch), c.count) << c.negative << " " << c.difficulty;
        // Only the side's own flags.
        EXPECT_EQ(launch & (c.negative ? 0x3e0u : 0x1fu), 0u) << c.negative;
    }
    // On the easy ones the two of the negative side are bones 201 and 203.
    const std::uint32_t easy = em0400::ThrownPartsOfFlags(all, true, 0);
    EXPECT_EQ(easy, 0x3u);
    EXPECT_EQ(em0400::ThrownPartBone(0), 201);
    EXPECT_EQ(em0400::ThrownPartBone(1), 203);
    EXPECT_EQ(em0400::ThrownPartBone(5), 200);
    // An index past the ten parts gives the same bone as index 0.
    EXPECT_EQ(em0400::ThrownPartBone(42), 201);
    // The index gate of LaunchThrownPart.
    EXPECT_TRUE(em0400::ThrownPartAllowed(6, 0));
    // The gate goes by the place within a side's five. Index 2 is the third place and difficulty 1
    // allows two, so it is refused; index 7 is also a third place and passes on difficulty 2,
    // which allows three. Index 8 is a fourth place and fails there.
    EXPECT_FALSE(em0400::ThrownPartAllowed(2, 1));
    EXPECT_TRUE(em0400::ThrownPartAllowed(7, 2));
    EXPECT_FALSE(em0400::ThrownPartAllowed(8, 2));
    EXPECT_TRUE(em0400::ThrownPartAllowed(9, 3));
}

TEST_F(Em0400Made, TheThrowLaunchesTwoPartsOnTheEasyOnesAndFiveOnTheHardOnes)
{
    struct cCase {
        int difficulty, parts;
    };
    for (const cCase c : {cCase{0, 2}, cCase{1, 2}, cCase{3, 5}, cCase{4, 5}}) {
        gGameProgress.difficulty = c.difficulty;
        // Parts of the previous difficulty are dropped first, so CountLive counts this round's
        // launch alone.
        boss->thrown.Release();
        // The player on the -x side.
        player->Position() = player->centre = D3DXVECTOR4(-40.0f, 0.0f, 30.0f, 1.0f);
        // All five flags of the negative side are raised, so the number launched is limited by the
        // difficulty and not by the flags. The handler is called directly and no motion has to
        // play.
        boss->motion.seq.SetFlagB(0);
        for (int b = 1; b < 5; ++b)
            boss->motion.seq.SetFlagB(b);
        boss->HandleSeqFlagsB();
        EXPECT_EQ(boss->thrown.CountLive(), c.parts) << c.difficulty;
    }
}

TEST_F(Em0400Made, FromTheHundredAndFirstPartEveryPartCarriesTheNoEffectWord)
{
    // launchCount is the number launched before this part. At 99 the new part is the hundredth and
    // carries no mark; at 100 it is the hundred and first and does.
    for (int count : {99, 100, 150}) {
        boss->launchCount = count;
        boss->LaunchFromBone(201);
        auto* part = AsEm00a2(boss->thrown[0].Get());
        // The search does not rely on which slot the launch used. Each round releases its part, so
        // at most one live part can be found.
        for (std::size_t i = 0; i < em0400::kThrownSlots; ++i)
            if (cObj* o = boss->thrown[i].Get(); o != nullptr && !o->IsRetired())
                part = AsEm00a2(o);
        ASSERT_NE(part, nullptr) << count;
        EXPECT_EQ(part->noCombo, count >= 100 ? 1 : 0) << count;
        EXPECT_EQ(boss->launchCount, count + 1);
        boss->thrown.Release();
    }
    boss->LaunchFromBone(210);
    EXPECT_EQ(boss->thrown.CountLive(), 0) << "a bone it lacks launches nothing";
}

TEST_F(Em0400Made, TheHomingVolleyFiresOncePerFiveFramesWhileItsFlagStays)
{
    int volleys = 0;
    for (int f = 0; f < 20; ++f) {
        boss->BeginFrame();
        const int before = boss->homingShots;
        // The flag is raised again on every pass, as if the motion held it. Only the handler's own
        // spacing can then keep 20 frames down to 20 / 5 = 4 volleys.
        boss->motion.seq.SetFlagB(21);
        boss->HandleSeqFlagsB();
        if (boss->homingShots > before) {
            EXPECT_EQ(boss->homingShots - before, 2) << "two shots a volley";
            ++volleys;
        }
    }
    EXPECT_EQ(volleys, 4);
}

TEST_F(Em0400Made, BombsAimWithinTenOfThePlayerAndCrossIn120Frames)
{
    // Over 120 frames, 240 and -120 make 2 and -1 a frame. The target's height of 5 has no part in
    // the result: the upward speed is a fixed 0.46.
    const D3DXVECTOR4 from(0, 0, 0, 1), to(240, 5, -120, 1);
    const D3DXVECTOR4 v = em0400::BombVelocity(from, to);
    EXPECT_NEAR(v.x * 120.0f, 240.0f, 1.0e-3f);
    EXPECT_NEAR(v.z * 120.0f, -120.0f, 1.0e-3f);
    EXPECT_FLOAT_EQ(v.y, 0.46f);
    for (int i = 0; i < 12; ++i) {
        player->Position() = player->centre = D3DXVECTOR4(30.0f * static_cast<float>(i), 0.0f, 80.0f, 1.0f);
        // The remainder runs the argument through 0 to 6 while the player moves from x 0 to 330,
        // so near and far aims are both tried.
        auto* bomb = dynamic_cast<et0003*>(boss->LobBomb(i % 7));
        ASSERT_NE(bomb, nullptr) << i;
        EXPECT_EQ(bomb->variant, 14);
        const D3DXVECTOR4& e = boss->Position();
        // Drift times the 120 frames of flight, added to the boss's own position, gives the
        // landing point. It may miss the player by up to 10 on each axis separately.
        EXPECT_LE(std::fabs(e.x + bomb->drift.x * 120.0f - player->centre.x), 10.0f + 1.0e-3f) << i;
        EXPECT_LE(std::fabs(e.z + bomb->drift.z * 120.0f - player->centre.z), 10.0f + 1.0e-3f) << i;
        bomb->Retire();
    }
}

TEST_F(Em0400Made, RocksFallOnlyWhileThePlayerIsAHundredFromThePointAhead)
{
    // The field holds a squared distance, so the limit of 100 is compared as 10000. 99 gives 9801
    // and drops nothing, while exactly 100 already drops a rock.
    for (float front : {99.0f * 99.0f, 100.0f * 100.0f, 200.0f * 200.0f}) {
        boss->playerFrontDistSq = front;
        cObj* rock = boss->DropRubble();
        EXPECT_EQ(rock != nullptr, front >= 10000.0f) << front;
        if (auto* r = dynamic_cast<et0003*>(rock)) {
            EXPECT_EQ(r->variant, 15);
            const D3DXVECTOR4& p = r->Position();
            // The rocks appear on a ring of radius 30.5 about ArenaCentre, not about the boss.
            // Only their height, 10 below it, is taken from the boss.
            EXPECT_NEAR(std::hypot(p.x - em0400::ArenaCentre.x, p.z - em0400::ArenaCentre.z), 30.5f, 1.0e-2f);
            EXPECT_NEAR(p.y, boss->Position().y - 10.0f, 1.0e-3f);
            r->Retire();
        }
    }
}

TEST_F(Em0400Made, TheAimedShotNeedsTheMuzzleAndThePlayersBone)
{
    boss->ShootAtPlayer();
    // The test player has no bone 2: the shot is made, nothing fires.
    EXPECT_EQ(boss->shotsFired, player->GetBone(2) != nullptr ? 1 : 0);
    // With no player both shots must return without firing. homingShots has not been raised in
    // this test, so it must still be 0.
    gPlayer = nullptr;
    boss->ShootAtPlayer();
    boss->ShootHomingShot(1);
    EXPECT_EQ(boss->homingShots, 0);
}

// ---- layered, shooting and throwing attacks

TEST(Em0400Blended, TheSideAttacksWeightByTheLocalZ)
{
    struct cCase {
        int action;
        float z, w;
    };
    // The rows for 126 and 128 fit (55 - z) / 60 held to 0..1: z 25 gives 30 / 60 = 0.5. Those for
    // 11e and 12a fit (|z| - 10) / 60 held the same way: 40 gives 0.5, -10 gives 0 and -70 gives
    // 1.
    const cCase cases[] = {
        {em0400::kActAttack126, -5.0f, 1.0f}, {em0400::kActAttack126, -40.0f, 1.0f}, {em0400::kActAttack126, 25.0f, 0.5f},
        {em0400::kActAttack126, 55.0f, 0.0f}, {em0400::kActAttack128, 80.0f, 0.0f},  {em0400::kActAttack11e, 10.0f, 0.0f},
        {em0400::kActAttack11e, -10.0f, 0.0f}, {em0400::kActAttack11e, 40.0f, 0.5f}, {em0400::kActAttack12a, -70.0f, 1.0f},
        {em0400::kActAttack12a, 100.0f, 1.0f},
    };
    for (const cCase& c : cases)
        EXPECT_NEAR(em0400::SideWeight(c.action, c.z), c.w, 1.0e-5f) << c.action << " " << c.z;
}

TEST_F(Em0400Made, TheLayerWeightMovesOnlyUnderFlagThree)
{
    boss->decisionDelay = 1000.0f;
    // The player stands 20 behind the boss, where the side weight of action 126 is 1, so the
    // weight has the full range to climb.
    player->Position() = player->centre = D3DXVECTOR4(0.0f, 0.0f, -20.0f, 1.0f);
    boss->StartAction(em0400::kActAttack126);
    std::vector<float> weights;
    while (boss->action == em0400::kActAttack126 && weights.size() < 100) {
        cEm0400World::Frame(*boss);
        // Entry f holds the weight after frame f + 1, which is why the strike bounds below are
        // shifted.
        weights.push_back(boss->rideSteer);
    }
    ASSERT_EQ(static_cast<int>(weights.size()), demodata::kEm0400AttackFrames);
    ASSERT_NE(boss->steerLayerA, nullptr);
    for (int f = 0; f < demodata::kEm0400StrikeFrom - 1; ++f)
        EXPECT_EQ(weights[static_cast<std::size_t>(f)], 0.0f) << f;
    EXPECT_GT(weights[demodata::kEm0400StrikeTo - 2], 0.3f) << "toward full weight";
    // Once the flag has dropped the weight must stay where it stopped and not fall back to 0.
    for (std::size_t f = demodata::kEm0400StrikeTo + 1; f + 1 < weights.size(); ++f)
        EXPECT_EQ(weights[f], weights[demodata::kEm0400StrikeTo]) << f;
    EXPECT_EQ(boss->action, em0400::kActWait);
}

TEST_F(Em0400Made, Action20KeepsTheTimeSinceTheDiveAnd19ClearsIt)
{
    for (int n : {em0400::kActAttack113, em0400::kActAttack114}) {
        boss->decisionDelay = 1000.0f;
        boss->timeSinceDive = 500.0f;
        boss->StartAction(n);
        cEm0400World::Frame(*boss);
        // Only zero or not zero is compared, because a time that is kept may go on counting during
        // the frame.
        EXPECT_EQ(boss->timeSinceDive == 0.0f, n == em0400::kActAttack113) << n;
    }
}

TEST_F(Em0400Made, TheAimedShotAttackFiresOnceForItsWholeFlag)
{
    boss->decisionDelay = 1000.0f;
    int firstShotFrame = -1, f = 0;
    boss->StartAction(em0400::kActAttack110);
    while (boss->action == em0400::kActAttack110 && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
        // The first frame that finds the shot no longer pending is recorded, and later ones leave
        // it alone. The attack has to set the pending mark when it starts, or this would record
        // frame 1 and miss the window around the flag.
        if (boss->shotPending == 0 && firstShotFrame < 0)
            firstShotFrame = f;
    }
    EXPECT_GT(firstShotFrame, demodata::kEm0400StrikeFrom - 2) << "at the flag";
    EXPECT_LT(firstShotFrame, demodata::kEm0400StrikeFrom + 2);
    EXPECT_EQ(boss->action, em0400::kActWait);
    // The flag spans several frames but may fire only once. Zero is also accepted, since a shot at
    // a player without bone 2 does not fire.
    EXPECT_LE(boss->shotsFired, 1);
}

TEST_F(Em0400Made, TheSurfacingEntryPlaysNo10aAndStartsNoEffect)
{
    boss->decisionDelay = 1000.0f;
    // Step 2 is where the emerge enters this attack, so the opening motion is skipped and 0x201
    // must be playing after one frame.
    boss->SetAction(cObj::kModeNormal, em0400::kActAttack10a, 2, 0);
    cEm0400World::Frame(*boss);
    EXPECT_TRUE(boss->motion.GetMotion() == em0400::Motions().FindMotion(0x201));
    EXPECT_EQ(boss->step, 3);
    int f = 0;
    while (boss->action == em0400::kActAttack10a && boss->step < 5 && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_TRUE(boss->motion.GetMotion() == em0400::Motions().FindMotion(0x202));
}

TEST_F(Em0400Made, TheThrowWaitsOnlyWhileAThrownPartIsNearThePlayer)
{
    gGameProgress.difficulty = 0;
    boss->decisionDelay = 1000.0f;
    player->Position() = player->centre = D3DXVECTOR4(-40.0f, 0.0f, 30.0f, 1.0f);
    boss->StartAction(em0400::kActShoot117);
    int f = 0, flagged = 0;
    while (boss->action == em0400::kActShoot117 && f < 200) {
        cEm0400World::Frame(*boss);
        ++f;
        flagged += boss->motion.seq.TestFlagB(0);
    }
    // Each frame of the flags: two parts on the easy difficulty, six bombs.
    EXPECT_GT(flagged, 0);
    // The launch repeats on every frame the flag is up, so both totals grow with the flagged
    // frames: three of them would make 6 parts and 18 bombs.
    EXPECT_EQ(boss->launchCount, 2 * flagged);
    EXPECT_EQ(boss->bombsLobbed, 6 * flagged);
    // No part is on the near list: back to the wait the frame after the
    // throw's motion.
    EXPECT_EQ(f, demodata::kEm0400AttackFrames + 1);
    EXPECT_EQ(boss->action, em0400::kActWait);
}

// ---- catches and the burrow lunge

TEST(Em0400Catches, BurstsAndLeadByDifficulty)
{
    struct cCase {
        int difficulty;
        float r;
        int bursts;
        float lead;
    };
    // On 3 and 4 the third burst needs a roll strictly above 0.5: 0.5 itself gives 2 and 0.51
    // gives 3. On 2 even 0.9 gives 2. A difficulty of -1 behaves like 0.
    const cCase cases[] = {{0, 0.9f, 1, 10.0f}, {1, 0.1f, 1, 10.0f}, {2, 0.9f, 2, 60.0f}, {3, 0.4f, 2, 45.0f},
                           {3, 0.6f, 3, 45.0f}, {4, 0.5f, 2, 45.0f}, {4, 0.51f, 3, 45.0f}, {-1, 1.0f, 1, 10.0f}};
    for (const cCase& c : cases) {
        EXPECT_EQ(em0400::LungeBursts(c.difficulty, c.r), c.bursts) << c.difficulty << " " << c.r;
        EXPECT_EQ(em0400::LungeLead(c.difficulty), c.lead) << c.difficulty;
    }
}

TEST_F(Em0400Made, TheLungeTravelsOneFrameFromMinusFiftyThenBurstsAheadOfThePlayer)
{
    gGameProgress.difficulty = 2;
    boss->Position().y = -50.0f;
    boss->StartAction(em0400::kActBurrowLunge);
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->step, 2) << "one frame of travel";
    EXPECT_EQ(boss->lungeCount, 2);
    // The player moved one unit along +x last frame.
    player->Position() = player->centre = D3DXVECTOR4(20.0f, 0.0f, 60.0f, 1.0f);
    // The difference from the previous position is the player's speed, here 1 a frame along x.
    // Difficulty 2 leads by 60 frames, so the burst comes up at 20 + 60 = 80 with z unchanged.
    player->previousPosition = D3DXVECTOR4(19.0f, 0.0f, 60.0f, 1.0f);
    cEm0400World::Frame(*boss);
    EXPECT_NEAR(boss->Position().x, 80.0f, 0.5f) << "60 frames ahead";
    EXPECT_NEAR(boss->Position().z, 60.0f, 0.5f);
    EXPECT_EQ(boss->catchWindow, 1);
    EXPECT_EQ(boss->burrowLungeActive, 1);
    // Two bursts, then the chase from under the floor.
    int f = 0, hitStopLow = 0;
    while (boss->action == em0400::kActBurrowLunge && f < 300) {
        cEm0400World::Frame(*boss);
        ++f;
        hitStopLow += boss->noDamageTimer < 2.0f ? 1 : 0;
    }
    EXPECT_EQ(hitStopLow, 0) << "held at 2 every frame";
    // Two full motions less one frame, because the first frame of the first burst ran before this
    // loop began counting.
    EXPECT_EQ(f, 2 * demodata::kEm0400AttackFrames - 1);
    EXPECT_EQ(boss->action, em0400::kActBurrowChase);
    EXPECT_FLOAT_EQ(boss->Position().y, -50.0f);
}

TEST_F(Em0400Made, ASwallowedPlayerEndsTheGameAndNoFurtherBurstFollows)
{
    gGameProgress.difficulty = 2;
    boss->Position().y = -50.0f;
    boss->StartAction(em0400::kActBurrowLunge);
    cEm0400World::Frame(*boss);
    cEm0400World::Frame(*boss);
    // The burst must already be running when the confirm is queued, so two frames come first: one
    // of travel and one that surfaces.
    ASSERT_EQ(boss->step, 3);
    // The player's hit handling confirms the catch through the queue.
    ObjCommandQueue::Push(boss, kCatchConfirmedCommand, 1);
    int f = 0;
    while (boss->swallows == 0 && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->swallows, 1);
    // The count is still the 2 set at the start for this difficulty, and the action has not moved
    // on to the chase as it does after a miss.
    EXPECT_EQ(boss->lungeCount, 2) << "no further burst";
    EXPECT_EQ(boss->action, em0400::kActBurrowLunge);
}

TEST_F(Em0400Made, TheCatchHoldsOnTheConfirmAndTheHoldLetsGoOnFlagSix)
{
    boss->decisionDelay = 1000.0f;
    boss->StartAction(em0400::kActCatch);
    cEm0400World::Frame(*boss);
    ObjCommandQueue::Push(boss, kCatchConfirmedCommand, 1);
    int f = 0;
    while (boss->action == em0400::kActCatch && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->action, em0400::kActCatchHold);
    // The confirm is queued right after the first frame, yet the catch keeps playing and passes to
    // the hold only around the strike frame.
    EXPECT_GE(f, demodata::kEm0400StrikeFrom - 2);
    // The hold clears the word at its flag, before its motion ends.
    f = 0;
    while (boss->caughtPlayer != 0 && f < 100) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->caughtPlayer, 0);
    EXPECT_EQ(boss->action, em0400::kActCatchHold);
    EXPECT_LT(f, demodata::kEm0400AttackFrames);
}

} // namespace
