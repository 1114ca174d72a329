// Room 0x110's machine gm0140 as the device of em0070's action 51: the
// enemy's queued actions set its action (4 and 5 reset the camera over 120
// and 80 frames), a finished work ends the player's hold, which the room
// reads as the ride lost, and the break step switches its meshes.

#include "SmallGimmickWorld.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "gimmick/StationGimmicks.h"
#include "gimmick/gm01/gm0140.h"
#include "hw/debug/HwDebug.h"
#include "model/cModelMesh.h"
#include "obj/DeviceCommands.h"

namespace {

struct Gm0140Test : SmallGimmickTest {
    void TearDown() override
    {
        StationGimmicks::Reset();
        SmallGimmickTest::TearDown();
    }
    gm0140* Bridge() { return MakeSmall<gm0140>(gm0140::kId, "_T01_", true, {}, "_T00_"); }
    static int Shown(const gm0140& g, int mesh) { return (g.GetMesh(mesh)->GetFlags() & cModelMesh::kShown) != 0; }
};

TEST_F(Gm0140Test, TheEnemysActionsSetTheMachinesAndOnlyAFinishedWorkEndsTheHold)
{
    struct Case {
        int deviceAction;
        float cameraBlend; // 0: the camera is left alone
        bool holdEnds;
    };
    for (const Case c : {Case{gm0140::kHeld, 0.0f, false}, Case{gm0140::kWorked, 0.0f, false},
                         Case{gm0140::kStopped, 80.0f, false}, Case{gm0140::kFinished, 120.0f, true}}) {
        SCOPED_TRACE(c.deviceAction);
        gm0140* g = Bridge();
        ASSERT_NE(g, nullptr);
        cCamera& camera = CameraManager::MainCamera();
        camera.BlendFrames = 1.0f;
        CameraObjectRequests::Reset();
        ObjCommandQueue::Push(g, DeviceCommands::kAction, c.deviceAction);
        EXPECT_EQ(g->action, 0) << "applied as its update starts";
        Frame(*g);
        EXPECT_EQ(g->action, c.deviceAction);
        // Asked of the camera for its next frame, never written into it.
        EXPECT_FLOAT_EQ(camera.BlendFrames, 1.0f);
        float frames = 0.0f;
        int flag = 0;
        if (c.cameraBlend > 0.0f) {
            ASSERT_TRUE(CameraObjectRequests::TakeReset(&frames, &flag));
            EXPECT_FLOAT_EQ(frames, c.cameraBlend);
            EXPECT_EQ(flag, 1);
        }
        CameraObjectRequests::Reset();
        Frame(*g);
        EXPECT_EQ(g->action, c.deviceAction) << "it keeps the enemy's action";
        // Without its motion the finished work ends at once: the end
        // routine, then the finished flag.
        EXPECT_EQ(StationGimmicks::Has(g, StationGimmicks::kHoldEnded), c.holdEnds ? 1 : 0);
    }
}

TEST_F(Gm0140Test, TheBreakStepSwitchesTheIntactMeshForTheBrokenOne)
{
    gm0140* g = Bridge();
    ASSERT_NE(g, nullptr);
    g->HideMeshesByName("_T01_");
    ASSERT_EQ(Shown(*g, 0), 1);
    ASSERT_EQ(Shown(*g, 1), 0);
    ObjCommandQueue::Push(g, DeviceCommands::kBreak, 1);
    Frame(*g);
    EXPECT_EQ(Shown(*g, 0), 0) << "_T00_ off";
    EXPECT_EQ(Shown(*g, 1), 1) << "_T01_ on";
    EXPECT_EQ(g->action, 0) << "the break leaves the action";
}

} // namespace
