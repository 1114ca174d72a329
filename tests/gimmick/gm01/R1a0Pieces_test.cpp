// Room 0x1a0's vehicle set gm01c0 and its cloth figure gm01d6 on small
// models: the vehicle's room rule, its guide turned by every active form at
// once (on five threads), the collider direction queued for the player, the
// drift back, its motion ends and camera requests; the figure's inactive
// frames, its attack volumes from a sequence window and its fade floor.

#include "GimmickPackWorld.h"
#include "SmallGimmickWorld.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"
#include "gimmick/gm01/r1a0/gm01c0.h"
#include "gimmick/gm01/r1a0/gm01d6.h"
#include "hit/cAtHit.h"
#include "hw/app/GameFlags.h"
#include "model/cModelMesh.h"
#include "obj/ObjCommandQueue.h"
#include "obj/PlayerGuideRequests.h"
#include "scene/PlayerGuide.h"
#include "state/GameProgress.h"
#include "state/ProgressFlags.h"
#include "state/TimeScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>
#include <vector>

namespace {

// The tests run one or more gimmicks frame by frame and then read what they left in state shared
// by the whole program: progress flags, the object command queue, the camera and guide requests,
// and the vehicle's static guide angles. Since that state outlives an object, the vehicle fixture
// clears it before a test, and the loops empty what one case queued before the next begins. The
// figure's fixture is built on the vehicle's and adds a pack with a motion and a sequence. Packs
// are registered before the objects or motions that use them, and request readers come after the
// frame that should have filed the request.
constexpr int kInRoomWord = 2;
constexpr std::uint32_t kInRoomBit = 0x1000;

// The curves hold zeros, one sample per frame, so a test can follow the motion's frame number
// without the motion adding movement of its own to the results.
fixtures::Bytes Motion(int frames, bool loop = false)
{
    fixtures::MotSpec mot;
    mot.frameCount = static_cast<std::uint16_t>(frames);
    if (loop)
        mot.flags = 1;
    for (int c = 0; c < 3; ++c)
        mot.curves.push_back(fixtures::MotFloatCurve(1, c, std::vector<float>(static_cast<std::size_t>(frames), 0.0f)));
    return fixtures::WriteMot(mot);
}

struct R1a0PiecesTest : SmallGimmickTest {
    gimmicktest::cNamedPacks named;
    int savedRoom = 0;

    void SetUp() override
    {
        SmallGimmickTest::SetUp();
        named.Start();
        // Read before InRoom overwrites it; TearDown puts this value back so that later tests find
        // the room they expect.
        savedRoom = gGameProgress.checkpoint.areaRoom;
        GameFlags::SetBits(kInRoomWord, kInRoomBit);
        InRoom(gm01c0::kRoom);
        gm01c0::ResetGuideAngles();
        PlayerGuideRequests::Reset();
        PlayerGuide::Reset();
        CameraObjectRequests::Reset();
        // Progress flags survive from test to test. A leftover kFlagCameraHeld, for one, would
        // keep the camera reset from being requested, because that request is made once while the
        // flag stays set.
        for (int f : {gm01c0::kFlagDragBody, gm01c0::kFlagSettled, gm01c0::kFlagQuietA, gm01c0::kFlagCameraHeld,
                      gm01c0::kFlagSecondEnd, gm01c0::kFlagFirstEnd, gm01c0::kFlagQuietB})
            ClearProgressFlag(f);
    }
    // Undoes SetUp in the opposite order: the room and the requests first, then the named packs,
    // and the base world last.
    void TearDown() override
    {
        GameFlags::ClearBits(kInRoomWord, kInRoomBit);
        gGameProgress.checkpoint.areaRoom = savedRoom;
        PlayerGuideRequests::Reset();
        CameraObjectRequests::Reset();
        named.Stop();
        SmallGimmickTest::TearDown();
    }
    static void InRoom(int room) { gGameProgress.checkpoint.areaRoom = room; }
    gm01c0* Vehicle(std::uint32_t id) { return MakeSmall<gm01c0>(id); }
    // The player's queued collider direction, or (0, 0, 0) without one.
    D3DXVECTOR3 TakeDown()
    {
        D3DXVECTOR3 down(0.0f, 0.0f, 0.0f);
        // The handler ignores other commands, and if several directions are queued the last one
        // wins. Draining also removes them, so a form that queues nothing is not credited with the
        // direction of the case before it.
        ObjCommandQueue::Drain(
            player,
            [](cObj&, const ObjCommandQueue::cCommand& c, void* out) {
                if (c.command == kPlayerColliderDown)
                    *static_cast<D3DXVECTOR3*>(out) = PlayerUnpackDirection(c.value);
            },
            &down);
        return down;
    }
};

TEST_F(R1a0PiecesTest, OutsideTheRoomOnlyTheMatricesRunButTheFormsStillSteerInPreUpdate)
{
    // The forms that don't steer come last, so a direction or guide request left over from a
    // steering form would make their checks fail.
    const struct {
        std::uint32_t id;
        bool steers;
    } cases[] = {{gm01c0::kGm01e0, true}, {gm01c0::kGm01e2, true}, {gm01c0::kGm01e4, true},
                 {gm01c0::kGm01c2, false}, {gm01c0::kGm01e3, false}};
    InRoom(0x191);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        gm01c0* v = Vehicle(c.id);
        ASSERT_NE(v, nullptr);
        // Positive x and z are the values the drift would lower, so unchanged fives prove that it
        // did not run.
        v->Position() = D3DXVECTOR4(5.0f, 0.0f, 5.0f, 1.0f);
        // Turned a quarter about x: its bone 0's up is +z, so down is -z.
        v->Angles().x = 1.5707964f;
        Frame(*v);
        v->SerialUpdate();
        EXPECT_FLOAT_EQ(v->Position().x, 5.0f) << "no drift outside the room";
        EXPECT_FLOAT_EQ(v->Position().z, 5.0f);
        EXPECT_EQ(CameraObjectRequests::TakeWords(), 0u) << "no camera requests outside the room";
        const D3DXVECTOR3 down = TakeDown();
        // Settle reports whether a guide request was waiting, so its result must match the steers
        // column for both kinds of form.
        EXPECT_EQ(PlayerGuideRequests::Settle(), c.steers);
        if (c.steers) {
            // The direction travels packed into a single command value, and the tolerance of 0.01
            // leaves room for what the packing loses.
            EXPECT_NEAR(down.z, -1.0f, 0.01f);
            EXPECT_NEAR(down.y, 0.0f, 0.01f);
            EXPECT_EQ(PlayerGuide::Mode(), 1);
        } else {
            EXPECT_FLOAT_EQ(down.z, 0.0f) << "no collider direction";
        }
        PlayerGuide::Reset();
    }
}

// Each active form advances the shared angles: n forms on n threads turn
// the guide n times as fast, whatever the order; the settled point is the
// last-placed form's at the final angle.
TEST_F(R1a0PiecesTest, ActiveFormsTurnTheGuideTogetherOnFiveThreads)
{
    constexpr int kFrames = 40;
    for (int n : {1, 2, 5}) {
        SCOPED_TRACE(n);
        // The angles are static and add up over all forms, so a new round has to start from zero
        // for the expected total to hold.
        gm01c0::ResetGuideAngles();
        std::vector<gm01c0*> forms;
        for (int i = 0; i < n; ++i) {
            forms.push_back(Vehicle(gm01c0::kGm01e0));
            ASSERT_NE(forms.back(), nullptr);
            // Different places make the guide points differ, so the settled point shows whose
            // request won. With x at 0, -10, -20 and so on, the drift, which lowers positive
            // values, leaves the forms where they were put.
            forms.back()->Position().x = -10.0f * static_cast<float>(i);
        }
        for (int f = 0; f < kFrames; ++f) {
            std::vector<std::thread> workers;
            // The pointer is captured by value because the loop variable moves on while the thread
            // runs. PreUpdate and Update of different forms overlap here, so the shared angles
            // must add up without losing a step.
            for (gm01c0* v : forms)
                workers.emplace_back([v] {
                    v->PreUpdate();
                    v->Update();
                });
            // Joining first keeps SerialUpdate on one thread, after the parallel part of the frame
            // has ended for all forms.
            for (std::thread& t : workers)
                t.join();
            for (gm01c0* v : forms)
                v->SerialUpdate();
            // Nothing in this test takes the commands queued for the player, so they are dropped
            // here instead of piling up over 40 frames.
            ObjCommandQueue::Clear();
        }
        // With 5 forms that is 5 * 40 = 200 steps, with one form 40. A step lost between threads
        // would leave the total short by kGuideStep.
        const float turned = static_cast<float>(n * kFrames) * gm01c0::kGuideStep;
        EXPECT_NEAR(gm01c0::preGuideAngle.load(), turned, 1e-4f);
        EXPECT_NEAR(gm01c0::updateGuideAngle.load(), turned, 1e-4f);
        ASSERT_TRUE(PlayerGuideRequests::Settle());
        const D3DXVECTOR4 expected = forms.back()->GuidePoint(gm01c0::updateGuideAngle.load());
        EXPECT_NEAR(PlayerGuide::Direction().x, expected.x, 1e-3f);
        EXPECT_NEAR(PlayerGuide::Direction().z, expected.z, 1e-3f);
    }
}

TEST_F(R1a0PiecesTest, TheDriftBackBringsPositiveXAndZToZeroAndNeverMovesANegativeOne)
{
    // The cases mix signs, so in one object a positive axis moves while the negative one must
    // stay, and both step sizes are covered.
    const struct {
        std::uint32_t id;
        float x, z, step;
    } cases[] = {{gm01c0::kGm01e2, 0.12f, -3.0f, gm01c0::kDriftSlow},
                 {gm01c0::kGm01c2, -1.0f, 0.07f, gm01c0::kDriftSlow},
                 {gm01c0::kGm01e4, 1.0f, -0.5f, gm01c0::kDriftFast}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.id);
        gm01c0* v = Vehicle(c.id);
        ASSERT_NE(v, nullptr);
        v->Position() = D3DXVECTOR4(c.x, 0.0f, c.z, 1.0f);
        for (int f = 0; f < 4; ++f)
            Frame(*v);
        // Four frames take four steps off a positive start, stopping at 0: x = 1.0 ends at 1.0 - 4
        // * kDriftFast, or at 0 if that is negative. A start of -3.0 stays -3.0.
        const auto expect = [&](float start) { return start > 0.0f ? std::max(0.0f, start - 4.0f * c.step) : start; };
        EXPECT_FLOAT_EQ(v->Position().x, expect(c.x));
        EXPECT_FLOAT_EQ(v->Position().z, expect(c.z));
        ObjCommandQueue::Clear();
    }
}

// gm01e2's motion: progress flag 918 at its first end, 916 from the second;
// then the camera reset once the frame passes 498 (flag 915 set), 915
// cleared again at 498 or below.
TEST_F(R1a0PiecesTest, TheSecondFormsMotionEndsSetItsFlagsAndPast498ResetTheCamera)
{
    named.Add("gm01e2.dat", {{"gm01e2_000.mot", "mot", Motion(600), false}});
    gm01c0* v = Vehicle(gm01c0::kGm01e2);
    ASSERT_NE(v, nullptr);
    // Starting at 597 of 600 frames puts the end a few frames away. Six frames reach it and then
    // stay on it, which shows that standing on the end isn't counted again.
    ASSERT_EQ(v->PlayMotionFile("gm01e2.dat\\gm01e2_000.mot", 0.0f, 597.0f), 1);
    for (int f = 0; f < 6; ++f)
        Frame(*v);
    EXPECT_EQ(v->motionEnds, 1) << "an end counts once while the motion stays on it";
    EXPECT_EQ(IsProgressFlagSet(gm01c0::kFlagFirstEnd), 1);
    EXPECT_EQ(IsProgressFlagSet(gm01c0::kFlagSecondEnd), 0);
    EXPECT_NE(CameraObjectRequests::TakeWords() & CameraObjectRequests::kPlayerTarget, 0u);
    // Playing the motion again is what lets its end count a second time; three frames are enough
    // to get there from 597.
    ASSERT_EQ(v->PlayMotionFile("gm01e2.dat\\gm01e2_000.mot", 0.0f, 597.0f), 1);
    for (int f = 0; f < 3; ++f)
        Frame(*v);
    EXPECT_EQ(v->motionEnds, 2);
    EXPECT_EQ(IsProgressFlagSet(gm01c0::kFlagSecondEnd), 1);
    EXPECT_EQ(IsProgressFlagSet(gm01c0::kFlagCameraHeld), 1) << "past 498";
    float frames = 0.0f;
    int flag = 0;
    // TakeReset consumes the request, so the call after the next frame can tell a new request from
    // this one.
    EXPECT_TRUE(CameraObjectRequests::TakeReset(&frames, &flag));
    EXPECT_FLOAT_EQ(frames, gm01c0::kResetFrames);
    Frame(*v);
    EXPECT_FALSE(CameraObjectRequests::TakeReset(nullptr, nullptr)) << "once while 915 stays set";
    // A start at 10 keeps the frame far below 498, so a single frame must clear the flag.
    ASSERT_EQ(v->PlayMotionFile("gm01e2.dat\\gm01e2_000.mot", 0.0f, 10.0f), 1);
    Frame(*v);
    EXPECT_EQ(IsProgressFlagSet(gm01c0::kFlagCameraHeld), 0);
}

// gm01e4 with flag 911: the flying body takes the drag through its queue and
// the camera its shift.
TEST_F(R1a0PiecesTest, TheLastFormDragsTheFlyingBodyThroughItsQueueAndShiftsTheCamera)
{
    gm01c0* v = Vehicle(gm01c0::kGm01e4);
    ASSERT_NE(v, nullptr);
    SetProgressFlag(gm01c0::kFlagDragBody);
    // x is larger than one step and z smaller, so one frame shows a full step on x and a step cut
    // off at 0 on z.
    v->Position() = D3DXVECTOR4(1.0f, 0.0f, 0.1f, 1.0f);
    Frame(*v);
    D3DXVECTOR4 shift;
    ASSERT_TRUE(CameraObjectRequests::TakeShift(&shift));
    EXPECT_FLOAT_EQ(shift.x, -gm01c0::kDriftFast);
    EXPECT_FLOAT_EQ(shift.z, -0.1f) << "the drift's own change, not past 0";
    ClearProgressFlag(gm01c0::kFlagDragBody);
}

// ---- gm01d6

struct Gm01d6Test : R1a0PiecesTest {
    gm01d6* figure = nullptr;
    // The window runs from 0 to 400 and the motion has 300 frames, so the attack window is open
    // wherever the motion stands. spawnWordA has to be set before Init, which chooses the action
    // and parameter from it. Hit points are given afterwards because the fade stops changing
    // without them.
    void SetUp() override
    {
        R1a0PiecesTest::SetUp();
        fixtures::SeqSpec seq;
        fixtures::SeqWindowSpec w;
        w.start = 0.0f;
        w.end = 400.0f;
        w.bone = 1;
        w.size[0] = w.size[1] = w.size[2] = 1.0f;
        seq.windows.push_back(w);
        named.Add("gm01d6.dat",
                  {{"gm01d6_001.mot", "mot", Motion(300), false}, {"gm01d6_001_0.seq", "seq", fixtures::WriteSeq(seq), false}});
        figure = MakeSmall<gm01d6>(gm01d6::kId, "other", false);
        ASSERT_NE(figure, nullptr);
        figure->spawnWordA = 2;
        ASSERT_EQ(figure->Init(), 1);
        figure->hp = 10;
    }
    // The time channel is shared by the whole program, so the slowdown one test sets must be
    // undone here; RecomputeGroups makes the reset value take effect.
    void TearDown() override
    {
        TimeScaleManager::ResetChannelValue(gm01d6::kTimeChannel);
        TimeScaleManager::RecomputeGroups();
        R1a0PiecesTest::TearDown();
    }
    // Missing and inactive volumes both count as nothing. One window fills a place in both lists,
    // so it adds 2 here but 1 to volumesBuilt.
    int LiveVolumes() const
    {
        int n = 0;
        for (int i = 0; i < gm01d6::kVolumes; ++i)
            n += (figure->AttackA(i) != nullptr && figure->AttackA(i)->active != 0) +
                 (figure->AttackB(i) != nullptr && figure->AttackB(i)->active != 0);
        return n;
    }
};

TEST_F(Gm01d6Test, TheHoppingFigureBuildsBothVolumesOfItsWindowButNoneWhileTimeStands)
{
    EXPECT_EQ(figure->action, gm01d6::kActionPlay);
    EXPECT_EQ(figure->parameter, 1) << "spawn parameter 2: hopping";
    Frame(*figure);
    EXPECT_NEAR(figure->motion.GetFrame(), gm01d6::kHopStart + gm01d6::kHopSpeed, 0.01f) << "restarted at 247, 1.3 a frame";
    EXPECT_EQ(figure->volumesBuilt, 1);
    EXPECT_EQ(LiveVolumes(), 2) << "list A's and list B's";
    // A scale of 0.01 already counts as standing time, not just 0. The channel value reaches the
    // figure's group through RecomputeGroups, so that call must come before the frame.
    TimeScaleManager::SetChannelValue(gm01d6::kTimeChannel, 0.01f);
    TimeScaleManager::RecomputeGroups();
    Frame(*figure);
    EXPECT_EQ(figure->volumesBuilt, 0);
    EXPECT_EQ(LiveVolumes(), 0) << "last frame's volumes go too";
}

TEST_F(Gm01d6Test, AnInactiveFigureRunsNeitherItsMotionNorItsVolumes)
{
    Frame(*figure);
    figure->Deactivate();
    // Taken after a normal frame has set the motion going, so an equal value three frames later
    // means it was held, not that it never started.
    const float frame = figure->motion.GetFrame();
    for (int f = 0; f < 3; ++f)
        Frame(*figure);
    EXPECT_FLOAT_EQ(figure->motion.GetFrame(), frame);
    EXPECT_EQ(figure->IsActive(), 0);
}

TEST_F(Gm01d6Test, TheFadeStopsAtItsFloorNearTheCameraWhileItHasHitPoints)
{
    cCameraBase* camera = CameraManager::GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // The bone's world matrix is read directly below, so it must be brought up to date first; its
    // fourth row holds the position.
    figure->UpdateMatrices();
    const cModelNode* bone = figure->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    camera->View().Set(D3DXVECTOR4(at.x + 1.0f, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
    // Twenty calls are more than the way down needs, so the surplus ones show that alpha holds at
    // 0.3 and doesn't sink further.
    for (int f = 0; f < 20; ++f)
        figure->UpdateFade();
    EXPECT_NEAR(figure->alpha, 0.3f, 1e-4f) << "the floor";
    figure->hp = 0;
    // At 10 units the camera is far enough for alpha to rise, so its staying at 0.3 is due to the
    // missing hit points alone.
    camera->View().Set(D3DXVECTOR4(at.x + 10.0f, at.y, at.z, 1.0f), at, D3DXVECTOR4(0, 1, 0, 0));
    figure->UpdateFade();
    EXPECT_NEAR(figure->alpha, 0.3f, 1e-4f) << "without hit points it stays";
    figure->hp = 1;
    // One call raises alpha by 0.1, from 0.3 to 0.4, and the same value goes to the fourth colour
    // component of the mesh.
    figure->UpdateFade();
    EXPECT_NEAR(figure->alpha, 0.4f, 1e-4f) << "back up once the camera is away";
    EXPECT_NEAR(figure->GetMesh(0)->DrawState()->colour[3], 0.4f, 1e-4f);
    // A script taking control shows it whole at once, not at its last alpha.
    GameFlags::SetBits(2, 0x40000000u);
    // An ordinary step would give 0.5 here, so exactly 1.0 shows that the value is set outright.
    figure->UpdateFade();
    GameFlags::ClearBits(2, 0x40000000u);
    EXPECT_EQ(figure->alpha, 1.0f);
    EXPECT_EQ(figure->lastAlpha, 1.0f);
    EXPECT_NEAR(figure->GetMesh(0)->DrawState()->colour[3], 1.0f, 1e-4f);
}

} // namespace
