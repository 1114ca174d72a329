// The gate gm0149: its swing to 70 degrees that never closes, the rattle
// of the shut leaf, its tint and the camera request while the player
// stands at it.

#include "DoorFixture.h"

#include "camera/CameraObjectRequests.h"
#include "gimmick/AircraftGimmicks.h"
#include "gimmick/gm01/gm0149.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "model/cModelMesh.h"
#include "obj/PadVibration.h"

#include <cmath>
#include <numbers>

namespace {

// Runs the gate gm0149 through whole object frames and checks its leaf angle, rattle, tint, rumble
// and camera request. The gate shares the steps of cSwingDoorObj but ends its swing at kOpenAngle
// and stays there. Its camera request goes to CameraObjectRequests, from which a test takes it as
// the camera would, and AircraftGimmicks reads and sets the gate's brightness and done state. Both
// keep state outside the gate, so they are reset around the tests.
constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;

struct Gm0149Test : DoorFixture {
    gm0149* gate = nullptr;
    // Not zero, so the quarter turn that Init takes off can be told from an absolute yaw.
    static constexpr float kYaw = 0.3f;

    void SetUp() override
    {
        DoorFixture::SetUp();
        // A fixed seed makes the rattle the same on each run.
        gRandom.SetSeed(1234);
        gate = MakeDoor<gm0149>(gm0149::kId, kYaw);
        ASSERT_NE(gate, nullptr);
        // Away from the gate, so no camera request is raised until a test brings the player near.
        PlacePlayer(20.0f, 20.0f);
        CameraObjectRequests::Reset();
    }
    void TearDown() override
    {
        // Emptied while the gate still exists, so nothing kept for this test's objects reaches the
        // next test.
        CameraObjectRequests::Reset();
        AircraftGimmicks::Reset();
        DoorFixture::TearDown();
    }
    static int Red(const gm0149& g)
    {
        const cModelMesh* mesh = const_cast<gm0149&>(g).GetMesh(0);
        // Red is bits 16 to 23 of the packed colour. A missing mesh gives -1, which cannot pass
        // for one of the expected shades.
        return mesh != nullptr ? static_cast<int>((mesh->GetColorPacked() >> 16) & 0xff) : -1;
    }
    int RunTo(int step, int limit = 300)
    {
        // Counts whole frames of PreUpdate, Update and PostUpdate, and gives `limit` if the step
        // is not reached.
        int frames = 0;
        while (!(gate->action == cSwingDoorObj::kActionSwing && gate->step == step) && frames < limit) {
            Frame(*gate);
            ++frames;
        }
        return frames;
    }
};

TEST_F(Gm0149Test, ItSwingsSeventyDegreesShakesAndNeverClosesWhateverTheCloseSettings)
{
    // With a yaw of 0.3 the gate stands at about -1.27 after Init, and the first swing frame
    // brings it back to 0.3.
    EXPECT_NEAR(gate->Angles().y, kYaw - kHalfPi, 1e-6f) << "a quarter turn at Init";
    gate->Open(0);
    Frame(*gate);
    EXPECT_NEAR(gate->Angles().y, kYaw, 1e-6f) << "undone by the first swing frame";
    // Stopped first, so the strength read below must come from the frames run after this.
    Hw::StopPadVibration(0);
    EXPECT_EQ(RunTo(cSwingDoorObj::kStepSwinging), 32);
    EXPECT_FLOAT_EQ(Hw::GetPadVibrationLeft(0), PadVibrationFactor(5)) << "the leaf's start rumbles by type 5";
    EXPECT_EQ(RunTo(cSwingDoorObj::kStepShakeStart), 8);
    EXPECT_NEAR(gate->LeafAngle(), gm0149::kOpenAngle, 1e-4f);
    Frame(*gate);
    // 0.0872665 radians is 5 degrees, the widest the shake may stray from the open angle.
    EXPECT_NEAR(gate->LeafAngle(), gm0149::kOpenAngle, 0.0872665f + 1e-5f);
    RunTo(cSwingDoorObj::kStepOpen);
    EXPECT_EQ(gate->LeafAngle(), gm0149::kOpenAngle);
    // Far player, no hold, a script close, a fast close step: open for good.
    gate->holdOpen = 0;
    // 2 radians a frame is more than the whole 70 degrees (about 1.22 radians), so a gate that
    // obeyed would be shut after one closing turn.
    gate->SetClosed(0, 2.0f);
    gate->Close();
    for (int i = 0; i < 100; ++i)
        Frame(*gate);
    EXPECT_EQ(gate->action, cSwingDoorObj::kActionSwing);
    // The step may move on past the open one, so it is bounded from below only. The leaf angle is
    // what shows that the gate has not closed.
    EXPECT_GE(gate->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(gate->LeafAngle(), gm0149::kOpenAngle);
}

TEST_F(Gm0149Test, ItsAmbientEffectIsToldToFadeOnceAsTheSwingStartsAndAlsoWhenAHitStartsItAtTheSwing)
{
    EXPECT_EQ(gate->ambientFaded, 0u);
    gate->Open(0);
    Frame(*gate);
    EXPECT_EQ(gate->ambientFaded, 1u);
    // A hit enters the swing at step 2, past the fade of step 0.
    gm0149* hit = MakeDoor<gm0149>(gm0149::kId);
    ASSERT_NE(hit, nullptr);
    // Set directly, without Open, so the opening steps before the swing start do not run. The fade
    // therefore has to happen at the swing start as well.
    hit->SetAction(cObj::kModeNormal, cSwingDoorObj::kActionSwing, cSwingDoorObj::kStepSwingStart, 0);
    Frame(*hit);
    EXPECT_EQ(hit->step, cSwingDoorObj::kStepSwinging);
    EXPECT_EQ(hit->ambientFaded, 1u);
}

TEST_F(Gm0149Test, AScriptsHeldOpeningStandsItOpenAtOnce)
{
    gate->OpenHeld(0);
    Frame(*gate);
    EXPECT_EQ(gate->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(gate->LeafAngle(), gm0149::kOpenAngle);
}

TEST_F(Gm0149Test, TheShutLeafRattlesAboutTwoDegreesAndStopsRattlingOnceItMoves)
{
    // Both start outside the expected band on the wrong side, so the first frame replaces them.
    float lowest = 1.0f, highest = -1.0f;
    for (int i = 0; i < 200; ++i) {
        // Read before the frame because the leaf shows the angle chosen the frame before; the
        // frame then picks a new one.
        const float before = gate->rattleAngle;
        Frame(*gate);
        // Each frame shows the last rattle angle plus two degrees.
        EXPECT_FLOAT_EQ(gate->LeafAngle(), before + gm0149::kRattleStep);
        lowest = std::min(lowest, gate->LeafAngle());
        highest = std::max(highest, gate->LeafAngle());
    }
    EXPECT_EQ(gate->rattleFrames, 200.0f);
    EXPECT_LT(lowest, highest) << "it rattles";
    EXPECT_GT(lowest, -0.5f);
    EXPECT_LT(highest, 0.5f);
    gate->Open(0);
    RunTo(cSwingDoorObj::kStepSwinging);
    // The counter stands for the rattle itself: if it does not grow during a swing frame, the
    // rattle code did not run.
    const float frames = gate->rattleFrames;
    Frame(*gate);
    EXPECT_EQ(gate->rattleFrames, frames);
}

TEST_F(Gm0149Test, SetTintColoursEveryMeshByTheLowBytesPercent)
{
    // 0x132 is 306, and its low byte 0x32 is 50, so it must tint like 50 percent. Half of 255 is
    // 127.5, hence the tolerance of 1.
    for (const auto& [percent, want] : {std::pair{50, 0.5f}, std::pair{100, 1.0f}, std::pair{0x132, 0.5f}}) {
        gate->SetTint(percent);
        for (int m = 0; m < gate->GetMeshCount(); ++m) {
            const cModelMesh* mesh = gate->GetMesh(m);
            ASSERT_NE(mesh, nullptr);
            const std::uint32_t argb = mesh->GetColorPacked();
            const int r = (argb >> 16) & 0xff, g = (argb >> 8) & 0xff, b = argb & 0xff;
            EXPECT_NEAR(r, want * 255.0f, 1.0f) << percent;
            EXPECT_EQ(g, r);
            EXPECT_EQ(b, r);
        }
    }
}

TEST_F(Gm0149Test, ThePlayerAtTheShutGateRaisesItsCameraRequestAndNothingIsWrittenToTheCamera)
{
    struct Case {
        const char* name;
        float dx, dy, dz;
        std::uint32_t on;
    };
    // The reach is a circle and not a box: 3 along one axis is in, but 2.5 on both is about 3.54
    // and out. Height is judged apart, with 1 still in and 1.5 out.
    const Case cases[] = {
        {"at the gate", 1.0f, 0.0f, 1.0f, 1},
        {"at the edge", 3.0f, 0.0f, 0.0f, 1},
        {"too far", 2.5f, 0.0f, 2.5f, 0},
        {"too high", 1.0f, 1.5f, 0.0f, 0},
        {"a unit up", 1.0f, 1.0f, 0.0f, 1},
    };
    const D3DXVECTOR4 at = gate->Position();
    for (const Case& c : cases) {
        PlacePlayer(at.x + c.dx, at.z + c.dz, at.y + c.dy);
        Frame(*gate);
        EXPECT_EQ(gate->cameraRequest.on, c.on) << c.name;
    }
    // The hint point: the gate's (5, 0, 10) in the world.
    PlacePlayer(at.x, at.z);
    Frame(*gate);
    D3DXVECTOR3 want;
    const D3DXVECTOR3 local(5.0f, 0.0f, 10.0f);
    // Transformed by the root's world matrix, so the expected point follows the gate's current
    // place and turn.
    D3DXVec3TransformCoord(&want, &local, &gate->Root().world);
    EXPECT_NEAR(gate->cameraRequest.target.x, want.x, 1e-4f);
    EXPECT_NEAR(gate->cameraRequest.target.z, want.z, 1e-4f);
    // Swinging: none.
    gate->Open(0);
    Frame(*gate);
    // The request goes in the very frame the swing begins, even though the player has not moved.
    EXPECT_EQ(gate->cameraRequest.on, 0u);
}

// The request reaches the camera's take as a take-over (the camera's own
// one-frame override); of two gates in reach the later placed one is taken,
// whichever updates first.
TEST_F(Gm0149Test, TwoGatesInReachAskTheCameraAndTheLaterPlacedOneIsTakenInEitherOrder)
{
    // Both gates stand in the same place, but a radian of yaw between them swings their hint
    // points apart. Without that the test could not tell whose request was taken.
    gm0149* later = MakeDoor<gm0149>(gm0149::kId, kYaw + 1.0f);
    ASSERT_NE(later, nullptr);
    // The serial gives the order of placing; the higher one must win.
    gate->serial = 40;
    later->serial = 41;
    const D3DXVECTOR4 at = gate->Position();
    PlacePlayer(at.x + 1.0f, at.z);
    for (int laterFirst : {0, 1}) {
        if (laterFirst != 0) {
            Frame(*later);
            Frame(*gate);
        } else {
            Frame(*gate);
            Frame(*later);
        }
        ASSERT_EQ(gate->cameraRequest.on, 1u);
        ASSERT_EQ(later->cameraRequest.on, 1u);
        CameraObjectRequests::cTakeover taken;
        ASSERT_TRUE(CameraObjectRequests::TakeTakeover(&taken)) << laterFirst;
        EXPECT_NEAR(taken.target.x, later->cameraRequest.target.x, 1e-5f) << laterFirst;
        EXPECT_NEAR(taken.target.z, later->cameraRequest.target.z, 1e-5f) << laterFirst;
        EXPECT_GT(std::fabs(taken.target.x - gate->cameraRequest.target.x) +
                      std::fabs(taken.target.z - gate->cameraRequest.target.z),
                  0.1f)
            << "the two gates' points differ";
        EXPECT_EQ(taken.distance, 10.0f);
        EXPECT_EQ(taken.distanceSpeed, 0.25f);
        EXPECT_FLOAT_EQ(taken.pitch, -0.20944f);
        EXPECT_EQ(taken.pitchLimit, 4.5f);
        EXPECT_EQ(taken.height, 2.0f);
        EXPECT_EQ(taken.heightRate, 0.05f);
        EXPECT_EQ(taken.heightStep, 0.01f);
    }
    // Out of reach: nothing asked.
    PlacePlayer(at.x + 20.0f, at.z);
    Frame(*gate);
    Frame(*later);
    // Neither gate asked in this frame, and the requests of the earlier frames must not linger. A
    // null target is allowed here.
    EXPECT_FALSE(CameraObjectRequests::TakeTakeover(nullptr));
}

// Room 0x400's hold door: its brightness is the gate's tint, its done word
// the gate standing open (step 7); the done flag of a new visit stands it
// open at once. Another object keeps the kept word and bit.
TEST_F(Gm0149Test, TheHoldDoorsBrightnessTintsTheGateAndItIsDoneOnceItStandsOpen)
{
    namespace AG = AircraftGimmicks;
    // The brightness scales 255: 0.5 gives 127.5 and 0.25 gives 63.75, each within 1 of the value
    // listed.
    for (const auto& [v, red] : {std::pair{0.5f, 128}, std::pair{1.0f, 255}, std::pair{0.25f, 64}}) {
        AG::SetBrightness(gate, v);
        EXPECT_NEAR(Red(*gate), red, 1) << v;
    }
    EXPECT_EQ(AG::IsDoorDone(gate), 0);
    gate->Open(0);
    int frames = 0;
    while (AG::IsDoorDone(gate) == 0 && frames < 200) {
        Frame(*gate);
        ++frames;
    }
    EXPECT_EQ(gate->step, cSwingDoorObj::kStepOpen);
    EXPECT_EQ(AG::IsDoorDone(gate), 1);
    // The sum is 53, so 51 to 55 frames pass.
    EXPECT_NEAR(frames, 32 + 9 + 10 + 2, 2);

    gm0149* again = MakeDoor<gm0149>(gm0149::kId);
    ASSERT_NE(again, nullptr);
    // On a live gate the done flag acts through the next frame, so the gate has to run once before
    // it is asked.
    AG::SetDoorDone(again);
    Frame(*again);
    EXPECT_EQ(AG::IsDoorDone(again), 1) << "stood open the next frame";
    EXPECT_EQ(again->LeafAngle(), gm0149::kOpenAngle);

    // The player is no gate, so its brightness and done state are held in the words kept for it by
    // AircraftGimmicks.
    AG::SetBrightness(&player, 0.5f);
    ASSERT_NE(AG::Words(&player), nullptr);
    EXPECT_EQ(AG::Words(&player)->brightness, 0.5f);
    EXPECT_EQ(AG::IsDoorDone(&player), 0);
    AG::SetDoorDone(&player);
    EXPECT_EQ(AG::IsDoorDone(&player), 1);
    EXPECT_EQ(AG::IsDoorDone(nullptr), 0);
    // Has no expectation: the call only has to return.
    AG::SetDoorDone(nullptr);
}

} // namespace
