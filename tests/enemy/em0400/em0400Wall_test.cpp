// em0400's wall stage on the demo packs: the entry's hit point rule, the
// leash through the player's queue, the collider's state per action, the
// circling's bearing step, the sinking, the rubble attack's head motion,
// the shot from the wall, a wall hit on the leash, the fall's hit points
// and the summons' ring.

#include "enemy/em0400/Em0400World.h"

#include "demodata/DemoEm0400.h"
#include "camera/CameraObjectRequests.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/cColliderSet.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using em0400test::cEm0400World;
using em0400test::Em0400Made;

// Fixture for the tests with a platform and its collider. The long decision delay keeps the boss
// from picking actions by itself, so an action changes when a test sets one or when a sequence
// runs out.
class Em0400OnWall : public Em0400Made {
protected:
    // The base goes first because it makes the boss; the collider set has to be up before Enter()
    // builds the platform's collider.
    void SetUp() override
    {
        Em0400Made::SetUp();
        ASSERT_EQ(cColliderSet::Startup(nullptr), 1);
        boss->decisionDelay = 100000.0f;
    }
    void TearDown() override
    {
        // The collider goes while the collider set is still up; Shutdown() comes after it.
        boss->RemovePlatformCollider();
        cColliderSet::Shutdown();
    }
    // The wall stage entered with a platform the test world makes.
    void Enter(int flag = 1)
    {
        boss->EnterWallPhase(flag);
        if (boss->Platform() == nullptr) {
            ObjSpawnInfo at;
            at.position = em0400::ArenaCentre;
            // The test world makes no gm0572: a hidden body stands in.
            boss->platform.Set(world.Make(em040e::kId, at, false));
            boss->BuildPlatformCollider();
        }
    }
    // The places the player was sent to, taken off its queue.
    std::vector<D3DXVECTOR4> Placements()
    {
        // The drain's callback captures nothing, so both lists reach it through the context
        // pointer.
        struct cTaken {
            std::vector<D3DXVECTOR4> at;
            std::vector<float> rates;
        } taken;
        ObjCommandQueue::Drain(
            *player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* context) {
                auto& t = *static_cast<cTaken*>(context);
                // X opens a new place, and Y and Z fill in the latest one, so a Y or Z with no X
                // before it is dropped. X, Y, Z, X, Y, Z gives two places.
                if (c.command == kPlayerPlaceX)
                    t.at.push_back(D3DXVECTOR4(CommandFloat(c.value), 0.0f, 0.0f, 1.0f));
                else if (c.command == kPlayerPlaceY && !t.at.empty())
                    t.at.back().y = CommandFloat(c.value);
                else if (c.command == kPlayerPlaceZ && !t.at.empty())
                    t.at.back().z = CommandFloat(c.value);
                else if (c.command == kPlayerFloorFollowRates)
                    t.rates.push_back(CommandFloat(c.value));
            },
            &taken);
        // Overwritten on each call, so a test reads followRates before it calls Placements()
        // again. Draining also empties the queue, which is why some tests call this and ignore the
        // result.
        followRates = taken.rates;
        return taken.at;
    }
    // The floor follow rates the last Placements() found queued.
    std::vector<float> followRates;
};

// With the flag set, 50000 drops to 20000; with it clear, 50000 is kept but 80000 still drops to
// 20000. The cases don't pin down where between those two the change lies.
TEST_F(Em0400OnWall, TheEntrySetsTwentyThousandByTheFlagRule)
{
    struct cCase {
        int flag, hp, want;
    };
    for (const cCase c : {cCase{0, 50000, 50000}, cCase{1, 50000, 20000}, cCase{0, 80000, 20000}}) {
        boss->hp = c.hp;
        boss->EnterWallPhase(c.flag);
        EXPECT_EQ(boss->hp, c.want) << c.flag << " " << c.hp;
        EXPECT_EQ(boss->action, em0400::kActWallEntry);
        EXPECT_EQ(boss->wallPhase, 1);
        EXPECT_EQ(boss->noHpFloor, 1);
        // Bits 23 to 30, all eight set. They include the three bits SetHeadFlag() can set (23, 24
        // and 29) and those BreakAllParts() leaves set.
        EXPECT_EQ(boss->partFlags & 0x7f800000u, 0x7f800000u);
        EXPECT_FLOAT_EQ(boss->Position().z, em0400::WallStartPos.z);
    }
}

// The distance is measured flat, in x and z, from the arena's centre, and the height against the
// enemy's. The two rules are separate: a player 10 out but only 10 above is raised to 40 above and
// stays 10 out.
TEST(Em0400Wall, TheLeashKeepsThePlayerWithin32AndAbove)
{
    struct cCase {
        float d, y;
        bool moved;
        float dAfter, yAfter;
    };
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    const float enemyY = c.y;
    // The limit is 32 but the pull goes to 31, so a player just pulled in stands a whole unit
    // inside and is not caught again at once. Exactly 32 counts as inside.
    const cCase cases[] = {
        {32.0f, enemyY + 50.0f, false, 32.0f, enemyY + 50.0f},
        {32.5f, enemyY + 50.0f, true, 31.0f, enemyY + 50.0f},
        {80.0f, enemyY + 50.0f, true, 31.0f, enemyY + 50.0f},
        {10.0f, enemyY + 10.0f, true, 10.0f, enemyY + 40.0f},
    };
    for (const cCase& k : cases) {
        const D3DXVECTOR4 p(c.x, k.y, c.z + k.d, 1.0f);
        D3DXVECTOR4 out;
        // The target is written even when the answer is false; the first case expects the player's
        // own place back in it.
        EXPECT_EQ(em0400::LeashTarget(p, enemyY, &out), k.moved) << k.d;
        EXPECT_NEAR(std::hypot(out.x - c.x, out.z - c.z), k.dAfter, 1.0e-3f) << k.d;
        EXPECT_NEAR(out.y, k.yAfter, 1.0e-3f) << k.d;
        // Pulled straight toward the centre.
        EXPECT_NEAR(out.x, c.x, 1.0e-4f) << k.d;
    }
}

TEST_F(Em0400OnWall, TheLeashPlacesThePlayerThroughItsQueueOnlyWhileTheColliderIsOnAndThePlayerFree)
{
    Enter();
    ASSERT_NE(boss->Platform(), nullptr);
    ASSERT_NE(boss->platformCollider, nullptr);
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    // Just past the 32 limit and above the minimum of 40, so the pull inward is the one correction
    // due.
    player->Position() = player->centre = D3DXVECTOR4(c.x, boss->Position().y + 60.0f, c.z + 32.5f, 1.0f);
    Placements();
    // The collider off (the entry): nothing.
    boss->KeepPlayerOnPlatform();
    // The same position gives a placement once the collider is on, so the empty queue here is down
    // to the collider alone.
    EXPECT_TRUE(Placements().empty());
    boss->PlatformColliderOn(true);
    boss->KeepPlayerOnPlatform();
    const std::vector<D3DXVECTOR4> at = Placements();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].z - c.z, 31.0f, 1.0e-3f);
    EXPECT_NEAR(at[0].y, boss->Position().y + 60.0f, 1.0e-3f);
    // Pulled in, the player follows the platform at 0.1.
    EXPECT_EQ(followRates, std::vector<float>{0.1f});
    // Only raised, not pulled in: no rate.
    player->Position() = player->centre = D3DXVECTOR4(c.x, boss->Position().y + 10.0f, c.z + 20.0f, 1.0f);
    // 20 out is within the limit and 10 above is under the minimum of 40: one placement is queued
    // for the height, with no follow rate.
    boss->KeepPlayerOnPlatform();
    EXPECT_EQ(Placements().size(), 1u);
    EXPECT_TRUE(followRates.empty());
    player->Position() = player->centre = D3DXVECTOR4(c.x, boss->Position().y + 60.0f, c.z + 32.5f, 1.0f);
    // Attached to another object: untouched.
    player->attachParent = boss;
    // The player is back at 32.5 out, which was pulled in before, so the attachment alone accounts
    // for the empty queue.
    boss->KeepPlayerOnPlatform();
    EXPECT_TRUE(Placements().empty());
    player->attachParent = nullptr;
    // Exactly 32 out: not moved.
    player->Position().z = c.z + 32.0f;
    // Position() alone was moved to 32; centre still lies at 32.5. An empty queue therefore also
    // means that the leash measures from Position().
    boss->KeepPlayerOnPlatform();
    EXPECT_TRUE(Placements().empty());
    EXPECT_TRUE(followRates.empty());
}

// The entry asks the game camera for a reset of its blends, at once
// (0 frames, flag 1), as it starts.
TEST_F(Em0400OnWall, TheEntryResetsTheCamerasBlends)
{
    // Drops a request left by an earlier test, which TakeReset() could otherwise return as the
    // entry's.
    CameraObjectRequests::Reset();
    Enter();
    cEm0400World::Frame(*boss);
    // Starting values that differ from the expected 0 and 1, so a TakeReset() that wrote nothing
    // would fail the checks.
    float frames = -1.0f;
    int flag = 0;
    ASSERT_TRUE(CameraObjectRequests::TakeReset(&frames, &flag));
    EXPECT_FLOAT_EQ(frames, 0.0f);
    EXPECT_EQ(flag, 1);
}

TEST_F(Em0400OnWall, TheColliderIsOffDuringTheEntryAndOnInEveryOtherWallAction)
{
    Enter();
    ASSERT_NE(boss->platformCollider, nullptr);
    // Switched on by hand first, so finding it off after the frame shows that the entry itself
    // turns it off. The loop below does the reverse.
    boss->platformCollider->EnableChain();
    cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->action, em0400::kActWallEntry);
    EXPECT_FALSE(boss->platformCollider->IsEnabled());
    // The actions are listed by hand; a new wall action is covered here once it is added.
    for (int n : {em0400::kActWallWait, em0400::kActMotion137, em0400::kActWallAttack124, em0400::kActSummon,
                  em0400::kActWallDown, em0400::kActMotion118}) {
        boss->platformCollider->DisableChain();
        boss->StartAction(n);
        cEm0400World::Frame(*boss);
        EXPECT_TRUE(boss->platformCollider->IsEnabled()) << n;
    }
}

TEST_F(Em0400OnWall, TheWallAttacksCircleAtMostOneAndAHalfDegreesAFrame)
{
    Enter();
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    // The player across the arena.
    player->Position() = player->centre = D3DXVECTOR4(c.x, c.y + 100.0f, c.z - 20.0f, 1.0f);
    boss->StartAction(em0400::kActWallAttack124);
    // Angle about the arena's centre, 0 along +z and growing toward +x.
    const auto bearing = [&] { return std::atan2(boss->Position().x - c.x, boss->Position().z - c.z); };
    cEm0400World::Frame(*boss);
    for (int f = 0; f < 10; ++f) {
        const float before = bearing();
        cEm0400World::Frame(*boss);
        // 0.0261799 is 1.5 degrees in radians, scaled by the boss's own time. WrapAngle() matters
        // where the bearing passes half a turn: from 3.13 to -3.14 is -6.27 as a plain difference
        // but about 0.013 wrapped. This is an upper bound and passes for a boss that stands still.
        EXPECT_LE(std::fabs(WrapAngle(bearing() - before)), 0.0261799f * boss->timeScale + 1.0e-5f) << f;
        // The circling keeps the boss 32 from the centre, the same distance as the player's limit.
        EXPECT_NEAR(std::hypot(boss->Position().x - c.x, boss->Position().z - c.z), 32.0f, 1.0e-3f);
    }
}

TEST_F(Em0400OnWall, TheRubbleActionsSinkByTheirLimitToMinus500)
{
    struct cCase {
        int action, step;
        float y, limit;
    };
    // The numbers fit a step of a tenth of the height left above -500, capped by the action's
    // limit. At -250 a tenth would be 25, so the cap of 0.2 or 1.0 holds; at -499 it is 0.1, under
    // the cap. At or below -500 nothing moves, and a boss already at -600 is not lifted back.
    const cCase cases[] = {
        {em0400::kActMotion137, 1, -250.0f, 0.2f},
        {em0400::kActMotion139, 1, -250.0f, 0.2f},
        {em0400::kActMotion13c, 1, -250.0f, 0.2f},
        {em0400::kActMotion13c, 5, -250.0f, 1.0f},
        {em0400::kActMotion137, 1, -499.0f, 0.1f},
        {em0400::kActMotion137, 1, -500.0f, 0.0f},
        {em0400::kActMotion137, 1, -600.0f, 0.0f},
    };
    Enter();
    for (const cCase& c : cases) {
        // A few frames first: the blend from the last motion carries its
        // root travel (on the wall it runs along the height).
        boss->SetAction(cObj::kModeNormal, c.action, 0, 0);
        for (int f = 0; f < 4; ++f)
            cEm0400World::Frame(*boss);
        // Step and height are forced after the lead-in frames, so the one frame that follows is
        // all that is measured.
        boss->step = c.step;
        boss->Position().y = c.y;
        cEm0400World::Frame(*boss);
        EXPECT_NEAR(c.y - boss->Position().y, c.limit * boss->timeScale, 1.0e-3f) << c.action << " " << c.step << " "
                                                                                 << c.y;
    }
}

TEST(Em0400Wall, TheRubbleAttackPicksItsHeadMotionByTheTenThousandRule)
{
    EXPECT_EQ(em0400::RubbleAttackPartMotion(10001, 0.1f), 16);
    EXPECT_EQ(em0400::RubbleAttackPartMotion(10001, 0.9f), 16);
    EXPECT_EQ(em0400::RubbleAttackPartMotion(10000, 0.1f), 15);
    EXPECT_EQ(em0400::RubbleAttackPartMotion(10000, 0.5f), 16);
    EXPECT_EQ(em0400::RubbleAttackPartMotion(200, 0.49f), 15);
}

TEST_F(Em0400OnWall, TheLoopedSequencesAdvanceAfterTwoEndsAndTheRubbleAttackGoesBackToTheWait)
{
    Enter();
    // Over 10000, where the rule above gives 16 for any roll, so the motion expected below does
    // not depend on chance.
    boss->hp = 20000;
    boss->StartAction(em0400::kActMotion139);
    int f = 0;
    while (boss->step < 4 && f < 200) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->lastLoopPart, 16);
    // The opening (20 frames), then the loop twice (its ends reported on
    // its last frame), not once or three times.
    EXPECT_GT(f, 20 + demodata::kEm0400WallLoopFrames + 2);
    EXPECT_LE(f, 20 + 2 * demodata::kEm0400WallLoopFrames);
    // The count runs on from the first loop, so 400 caps the whole action.
    while (boss->action == em0400::kActMotion139 && f < 400) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    EXPECT_EQ(boss->action, em0400::kActMotion137);
}

TEST_F(Em0400OnWall, TheShotFromTheWallFiresOncePerRun)
{
    Enter();
    boss->StartAction(em0400::kActWallAttack12c);
    int f = 0;
    while (boss->action == em0400::kActWallAttack12c && f < 200) {
        cEm0400World::Frame(*boss);
        ++f;
    }
    // Compared with 1 outright, not as a difference: the fixture's boss has asked for no shot
    // before this run.
    EXPECT_EQ(boss->shotRequests, 1);
    EXPECT_EQ(boss->action, em0400::kActWallWait);
}

// A boss brought down to 1 hit point gets up with 10000, while one at 15000 keeps what it has.
TEST_F(Em0400OnWall, TheFallWithOneHitPointRisesWithTenThousand)
{
    Enter();
    for (int hp : {1, 15000}) {
        boss->hp = hp;
        boss->StartAction(em0400::kActWallDown);
        int f = 0;
        while (boss->action == em0400::kActWallDown && f < 200) {
            cEm0400World::Frame(*boss);
            // Also checked after the frame that ends the action, so the word must still stand on
            // the frame that moves on to the wait.
            EXPECT_EQ(boss->downWord, 1);
            EXPECT_EQ(boss->rubblePhase, 0);
            ++f;
        }
        EXPECT_EQ(boss->action, em0400::kActWallWait) << hp;
        EXPECT_EQ(boss->hp, hp == 1 ? 10000 : hp) << hp;
    }
}

TEST_F(Em0400OnWall, TheWaitRestartsItsIdleOnlyWhenTheWantedOneChanges)
{
    Enter();
    boss->StartAction(em0400::kActWallWait);
    cEm0400World::Frame(*boss);
    // Taken after the first frame, so an idle started on entering the wait is not counted.
    const int restarts = boss->idleRestarts;
    for (int wanted : {2, 2, 0, 1, 1}) {
        const int before = boss->idleRestarts;
        boss->wantedIdle = wanted;
        // Read before the call, which brings the shown idle into line with the wanted one.
        const int shown = boss->shownIdle;
        boss->ActWallWait();
        EXPECT_EQ(boss->idleRestarts - before, wanted != shown ? 1 : 0) << wanted;
    }
    // The changes to 2, to 0 and to 1 restart it; the repeated 2 and 1 do not. The total of 3
    // relies on the wait not showing 2 to begin with.
    EXPECT_EQ(boss->idleRestarts - restarts, 3);
}

TEST_F(Em0400OnWall, EachSummonCallsTheRingOnce)
{
    Enter();
    for (int n : {em0400::kActSummonDescend, em0400::kActSummon}) {
        const int before = boss->ringsSummoned;
        boss->StartAction(n);
        int f = 0;
        while (boss->action == n && f < 300) {
            cEm0400World::Frame(*boss);
            ++f;
        }
        EXPECT_EQ(boss->ringsSummoned - before, 1) << n;
        // The two summons end differently: the descending one goes on to the rubble wait, the
        // other back to the wall's wait.
        EXPECT_EQ(boss->action, n == em0400::kActSummonDescend ? em0400::kActMotion137 : em0400::kActWallWait);
    }
}

// Kept as specified: no code of em0400 starts 45, 46 and 48; set by
// number each runs and ends in the wall's wait. The rubble wait ends only
// by the decision.
TEST_F(Em0400OnWall, TheSequencesSetByNumberEndInTheWaitAndTheRubbleWaitStays)
{
    Enter();
    for (int n : {em0400::kActMotion10e, em0400::kActMotion118, em0400::kActMotion120}) {
        boss->StartAction(n);
        int f = 0;
        while (boss->action == n && f < 300) {
            cEm0400World::Frame(*boss);
            ++f;
        }
        EXPECT_EQ(boss->action, em0400::kActWallWait) << n;
        EXPECT_LT(f, 300) << n;
    }
    boss->StartAction(em0400::kActMotion137);
    // As long as the cap given to the sequences above, and far short of the decision delay, so no
    // decision can end the wait here.
    for (int f = 0; f < 300; ++f)
        cEm0400World::Frame(*boss);
    EXPECT_EQ(boss->action, em0400::kActMotion137);
}

} // namespace

namespace wallhit {

// A wall across the line from the arena's centre to the player, kWallOut
// out along +z, spanning the player's height.
constexpr float kWallOut = 20.0f, kPlayerOut = 40.0f, kPlayerAbove = 60.0f;
// Loading and removing have to name the same room, or the wall would stay in place for later
// tests.
constexpr int kWallRoom = 0x7f1;

// The quad runs 20 to either side of the centre in x and from 10 below to 10 above the given
// height, so a level line along +z at that height meets it squarely.
fixtures::Bytes Wall(float y)
{
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    fixtures::ColBlockSpec spec;
    fixtures::AddColWallQuad(spec, D3DXVECTOR3(c.x - 20.0f, y - 10.0f, c.z + kWallOut), D3DXVECTOR3(40.0f, 0.0f, 0.0f),
                             20.0f);
    return fixtures::BuildColContainer({fixtures::BuildColBlock(spec)});
}

} // namespace wallhit

// The player stands 40 out, past both the leash's 31 and the wall at 20. With the wall loaded the
// line from the centre is stopped at 20, and that point replaces the leash's.
TEST_F(Em0400OnWall, AWallBetweenTheCentreAndThePlayerPlacesThePlayerAtTheHitPoint)
{
    Enter();
    ASSERT_NE(boss->platformCollider, nullptr);
    boss->PlatformColliderOn(true);
    const D3DXVECTOR4& c = em0400::ArenaCentre;
    const float y = boss->Position().y + wallhit::kPlayerAbove;
    player->Position() = player->centre = D3DXVECTOR4(c.x, y, c.z + wallhit::kPlayerOut, 1.0f);
    // Without the wall: the leash's 31.
    Placements();
    boss->KeepPlayerOnPlatform();
    std::vector<D3DXVECTOR4> at = Placements();
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].z - c.z, 31.0f, 1.0e-3f);
    const fixtures::Bytes wall = wallhit::Wall(y);
    ASSERT_NE(ColMeshManager::LoadRoom(wall.data(), wall.size(), nullptr, 0, wallhit::kWallRoom), nullptr);
    // Placements() took the order off the queue without carrying it out, so the player still
    // stands 40 out for this second call.
    boss->KeepPlayerOnPlatform();
    at = Placements();
    // Removed before the checks: a failing ASSERT leaves the test at once and would leave the wall
    // loaded.
    ColMeshManager::RemoveRoom(wallhit::kWallRoom);
    ASSERT_EQ(at.size(), 1u);
    EXPECT_NEAR(at[0].z - c.z, wallhit::kWallOut, 1.0e-2f);
    EXPECT_NEAR(at[0].x, c.x, 1.0e-2f);
    EXPECT_NEAR(at[0].y, y, 1.0e-2f);
    // Attached to another object: the wall changes nothing.
    ASSERT_NE(ColMeshManager::LoadRoom(wall.data(), wall.size(), nullptr, 0, wallhit::kWallRoom), nullptr);
    player->attachParent = boss;
    boss->KeepPlayerOnPlatform();
    // Attachment and room are both undone before the result is checked; the queue keeps what the
    // call did until it is drained.
    player->attachParent = nullptr;
    ColMeshManager::RemoveRoom(wallhit::kWallRoom);
    EXPECT_TRUE(Placements().empty());
}
