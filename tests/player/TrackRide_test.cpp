// The track ride (388) on a scripted mount and the travel test (389) on
// the fixture player, without a track set (the track point is the
// position): the jump, the hit on the mount, the mount's death, the
// mount start's life words, the forward move and the travel radius.

#include "FixturePlayerTest.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "enemy/cScriptedPartner.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cObjList.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <cmath>

namespace track_ride_test {

// Drives actions 388 and 389 one frame at a time by writing the player's own fields and reading
// back its step, position and life. SetUp places a mount with 100 hit points in the main object
// list; Ride links it to the player, sets the action at a chosen step and runs one frame, so a
// ride begun at 0, 10 or 12 is seen at 1, 11 or 13. Frame turns button numbers into pad bits and
// dispatches the action once. The wall test also starts and stops its own collision world for each
// case, since those managers are global.
struct TrackRideTest : player_test::cFixturePlayerTest {
    cScriptedPartner* mount = nullptr;

    void SetUp() override
    {
        cFixturePlayerTest::SetUp();
        auto* o = ObjNew<cScriptedPartner>(ObjManager::Heap().GetHeap());
        o->objId = 0x20000;
        o->buildContext = &ObjManager::BuildContext();
        o->Position() = o->centre = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        o->UpdateMatrices();
        o->hp = o->maxHp = 100;
        // The list is shared, so its lock is held from here to the end of SetUp, over the
        // insertion.
        HwLockGuard hold(ObjManager::Lock());
        ObjManager::List(kObjListMain).Insert(o, false);
        mount = o;
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->groundFlag = 1;
    }
    void Frame(std::initializer_list<int> buttons = {})
    {
        // Cleared first so that a press lasts exactly one frame; a button left set would press
        // again on the next call.
        p->mPadInput.pressed = 0;
        for (int b : buttons)
            p->mPadInput.pressed |= cGameProgress::GetActionButtons(b);
        p->DispatchAction();
    }
    // Riding at step 1 on the mount.
    void Ride(int at = 0)
    {
        // The link has to stand before the frame below, because the entry steps already act on the
        // mount: step 10 takes its hit points in that very frame.
        p->linkPartner = mount;
        p->SetAction(0, 388, at, 0);
        Frame();
        ASSERT_TRUE(p->IsAction(0, 388));
    }
};

TEST_F(TrackRideTest, TheRideMovesForwardByItselfAndTheJumpLeavesAtThirtyTimesTheFallFactor)
{
    Ride();
    ASSERT_EQ(p->step, 1);
    const float z = p->Position().z;
    Frame();
    EXPECT_NEAR(p->Position().z - z, 1.35f, 1e-4f) << "1.35 a frame along the heading";
    EXPECT_EQ(p->trackRideActive, 1);
    // At 0.5 the jump's 30 becomes 15, so a jump that ignored the factor would show as 30.
    p->fallFactor = 0.5f;
    Frame({3});
    EXPECT_EQ(p->step, 3);
    EXPECT_FLOAT_EQ(p->mVelocity.y, 15.0f);
    EXPECT_FLOAT_EQ(p->noDamageTimer, 10.0f);
    EXPECT_EQ(p->pairedHold.linkState, 1);
}

TEST_F(TrackRideTest, WithoutTheRoomsBankTheRideStartsNoEffectAndLogsNoError)
{
    Hw::cDebugCapture log;
    p->rideFxObject.Set(mount);
    mount->hp = 10;
    Ride(12);
    // Presses button 3 on frames 0, 40, 80, 120 and 160, so the 200 frames take in jumps as well
    // as plain riding.
    for (int i = 0; i < 200; ++i)
        Frame(i % 40 == 0 ? std::initializer_list<int>{3} : std::initializer_list<int>{});
    EXPECT_TRUE(p->IsAction(0, 388));
    EXPECT_FALSE(log.Contains("no effect bank")) << log.Text();
    p->rideFxObject.Clear();
}

TEST_F(TrackRideTest, AHitCostsTheMountAHundredButNeverKillsIt)
{
    struct cCase {
        int hp;
        int left;
    };
    // The result has a floor of 1: 500 - 100 leaves 400, while 100 - 100 = 0 and 40 - 100 = -60
    // both end at 1.
    for (const cCase& c : {cCase{500, 400}, cCase{100, 1}, cCase{40, 1}}) {
        SCOPED_TRACE(c.hp);
        mount->hp = mount->maxHp = c.hp;
        Ride(10);
        EXPECT_EQ(mount->hp, c.left);
        EXPECT_EQ(p->pairedHold.linkState, 5);
        EXPECT_EQ(p->step, 11);
    }
}

TEST_F(TrackRideTest, TheMountsDeathEndsInTheForcedDeath)
{
    Ride();
    mount->hp = 0;
    int n = 0;
    // The count ends the loop after 600 frames, so a ride that never reaches the death fails the
    // checks below instead of hanging.
    while (p->IsAction(0, 388) && n++ < 600)
        Frame();
    EXPECT_TRUE(p->IsAction(0, 454));
    EXPECT_EQ(p->parameter, 1);
    EXPECT_EQ(p->hp, 0);
}

TEST_F(TrackRideTest, TheMountStartFillsTheMountsLifeWordsAndTheRideGoesOnWithoutAMount)
{
    // Starts below 100 in both words, so the fill is visible in each of them.
    mount->hp = mount->maxHp = 30;
    Ride(12);
    ASSERT_EQ(p->step, 13);
    int n = 0;
    while (p->step == 13 && n++ < 600)
        Frame();
    EXPECT_EQ(mount->hp, 100);
    EXPECT_EQ(mount->maxHp, 100);
    EXPECT_EQ(mount->previousHp, 100);
    EXPECT_EQ(p->IsMountWeak(), 0);
    mount->hp = 60;
    EXPECT_EQ(p->IsMountWeak(), 1);
    // The mount gone: no death, no damage, the ride goes on.
    mount->Retire();
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(p->IsAction(0, 388));
    EXPECT_EQ(p->linkPartner, nullptr);
    // Step 10 is the hit that costs a mount its life; entered without one it must neither end the
    // ride nor touch a null partner.
    p->SetAction(0, 388, 10, 1);
    Frame();
    EXPECT_TRUE(p->IsAction(0, 388));
    EXPECT_EQ(p->IsMountWeak(), 0);
}

TEST_F(TrackRideTest, TheTravelOffsetStaysWithinItsRadiusAndStopsAtTheEdge)
{
    p->EnterTrackTravelTest();
    ASSERT_TRUE(p->IsAction(0, 389));
    EXPECT_EQ(p->trackTravelMode, 1);
    // The magnitude is squared, so this is a push of 1000.
    p->stick.mStickMag2 = 1000000.0f;
    p->stickAngle = 0.3f;
    float widest = 0.0f;
    bool stopped = false;
    for (int i = 0; i < 400; ++i) {
        Frame();
        const float r = std::hypot(p->actionWork.actVec[0], p->actionWork.actVec[1]);
        widest = std::max(widest, r);
        // Latched, because the stop has to be seen in one frame only: on the edge, with both
        // velocity parts exactly zero.
        stopped = stopped || (r >= 40.0f - 1e-3f && p->travelVelocity.x == 0.0f && p->travelVelocity.y == 0.0f);
        ASSERT_LE(r, 40.0f + 1e-3f) << i;
        // At 0.8 a frame the edge at 40 takes at least 50 frames, well inside the 400 run here.
        EXPECT_LE(std::hypot(p->travelVelocity.x, p->travelVelocity.y), 0.8f + 1e-5f);
    }
    // Without this an offset that never moved would pass the radius check.
    EXPECT_GT(widest, 39.9f);
    EXPECT_TRUE(stopped);
    EXPECT_FLOAT_EQ(p->actionWork.actVec[2], 4.6f);
    p->LeaveTrackTravelTest();
    EXPECT_EQ(p->trackTravelMode, 0);
    EXPECT_TRUE(p->IsAction(0, 0));
}

TEST_F(TrackRideTest, APushedStickInTheAirLandsOnAWallBesideTheRightOneFirst)
{
    struct cCase {
        const char* what;
        bool right, left;
        int step;  // after the frame
        float x;
    };
    // The walls stand at x = 1 and x = -1, so the final x tells which one was taken; without a
    // wall the jump stays in step 3.
    const cCase cases[] = {{"a wall on the right", true, false, 5, 1.0f},
                           {"a wall on the left", false, true, 5, -1.0f},
                           {"walls on both sides", true, true, 5, 1.0f},
                           {"no wall", false, false, 3, 0.0f}};
    for (const cCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so it outlives the managers started on it, which are shut down
        // before the case ends.
        Hw::cHeapSystem heap;
        ASSERT_EQ(heap.Create(16 << 20), 1);
        ColMeshManager::Shutdown();
        ASSERT_EQ(ColMeshManager::Startup(&heap), 1);
        ColckList::Startup();
        ColQueryThread::Startup();
        fixtures::ColBlockSpec spec;
        auto wall = [&spec](float x) {
            const D3DXVECTOR3 a(x, -5.0f, -50.0f), b(x, 5.0f, -50.0f), cc(x, -5.0f, 50.0f), d(x, 5.0f, 50.0f);
            // Both windings: the probe meets it from either side.
            fixtures::AddColTriangle(spec, a, b, cc);
            fixtures::AddColTriangle(spec, b, d, cc);
            fixtures::AddColTriangle(spec, a, cc, b);
            fixtures::AddColTriangle(spec, b, cc, d);
        };
        if (c.right)
            wall(1.0f);
        if (c.left)
            wall(-1.0f);
        // Declared outside the if so the registered bytes stay alive through the frames of the
        // case.
        fixtures::Bytes block;
        if (!spec.faces.empty()) {
            block = fixtures::BuildColBlock(spec);
            ASSERT_NE(ColMeshManager::Register(block.data(), block.size(), nullptr, 0), nullptr);
        }
        // The case before may have left the player on a wall and turned, so place, angles and both
        // rotation matrices are set back.
        p->Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        p->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        D3DXMATRIX upright;
        D3DXMatrixIdentity(&upright);
        p->SetRotationMatrix(upright);
        p->RebuildInverseRotation();
        p->groundFlag = 1;
        Ride();
        Frame({3});
        ASSERT_EQ(p->step, 3);
        // The jump is started from the ground and only then put in the air, so the next frame
        // looks for a wall.
        p->groundFlag = 0;
        p->UpdateMatrices();
        p->stick.mStickMag2 = 200000.0f;
        p->stick.mStickYaw = 0.0f;
        Frame();
        EXPECT_EQ(p->step, c.step);
        EXPECT_NEAR(p->Position().x, c.x, 1e-3f);
        if (c.step == 5) {
            EXPECT_EQ(p->groundFlag, 1);
            EXPECT_FLOAT_EQ(p->mVelocity.y, 0.0f);
        }
        p->stick.mStickMag2 = 0.0f;
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
}

} // namespace track_ride_test
