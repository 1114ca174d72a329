// The own volleys on the fixture player: the sectors of targets and yaws,
// the aim points without a target, and the shot rhythm of the hand loop.

#include "HandFixture.h"

#include "camera/CameraManager.h"
#include "camera/cCamera.h"
#include "obj/ObjHeap.h"
#include "obj/TargetManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

struct VolleysTest : ::testing::Test {
    player_test::cHandWorld w;
    pl0000* p = nullptr;
    std::uint32_t H = 0;
    void SetUp() override
    {
        ASSERT_TRUE(w.Make());
        p = w.p;
        H = w.Button(0);
    }
};

TEST_F(VolleysTest, SectorsOfYawsAndTargets)
{
    const float facing = p->Angles().y;
    struct cCase {
        float offset;
        int sector;
    };
    const cCase cases[] = {{0.0f, 0}, {0.78f, 0}, {0.8f, 2}, {-0.8f, 3}, {2.3f, 2}, {2.4f, 1}, {-3.1f, 1}};
    for (const cCase& c : cases)
        EXPECT_EQ(p->DirectionSector(facing + c.offset), c.sector) << c.offset;

    cGameObj* target = ObjNew<cGameObj>(ObjManager::Heap().GetHeap());
    ASSERT_NE(target, nullptr);
    const D3DXVECTOR4 at = p->Position();
    // Right overhead: up only when asked for (the hand volley).
    target->Position() = D3DXVECTOR4(at.x + 0.2f * std::sin(facing), at.y + 8.0f, at.z + 0.2f * std::cos(facing), 1.0f);
    EXPECT_EQ(p->TargetSector(target, 1), 4);
    EXPECT_EQ(p->TargetSector(target, 0), 0);
    // Behind and low: back.
    target->Position() = D3DXVECTOR4(at.x - 5.0f * std::sin(facing), at.y + 1.0f, at.z - 5.0f * std::cos(facing), 1.0f);
    EXPECT_EQ(p->TargetSector(target, 1), 1);
    target->Destroy(true);
}

TEST_F(VolleysTest, WithoutTargetsTheGunsAimTenAheadAndShotsComeEveryFourThenEight)
{
    TargetManager::Init();
    p->SetAction(pl0000::kModeNormal, 49, 0, 0);
    for (int f = 0; f < 30 && p->action == 49; ++f)
        w.Frame(H);
    ASSERT_EQ(p->action, 50);
    w.Frame(H);
    // No target: one sector for both, pose P[s][s], both aim points 10
    // ahead and 1.5 up in that sector.
    const int s = p->shotSectorA;
    EXPECT_EQ(p->shotSectorB, s);
    constexpr int kSamePose[5] = {0, 4, 7, 9, 14};
    EXPECT_EQ(p->actionWork.Int(2), kSamePose[s]);
    EXPECT_EQ(p->mAttackTarget, nullptr);
    for (int gun = 0; gun < 2; ++gun) {
        const cSlotAim& a = p->CurrentAim(gun);
        EXPECT_EQ(a.mHasTarget, 1);
        EXPECT_EQ(a.mTarget.Get(), nullptr);
        const float dx = a.mTargetPoint.x - p->Position().x, dz = a.mTargetPoint.z - p->Position().z;
        EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 10.0f, 1e-3f);
        EXPECT_NEAR(a.mTargetPoint.y - p->Position().y, 1.5f, 1e-3f);
    }
    // After the re-pose a press starts a burst: 4, 4, 4, then 8 apart.
    for (int f = 0; f < 30 && p->step != 3; ++f)
        w.Frame(H);
    ASSERT_EQ(p->step, 3);
    w.Frame(0);
    std::vector<int> at;
    int shots = p->slotShotCount;
    for (int f = 0; f < 40; ++f) {
        w.Frame(f == 0 ? H : 0);
        if (p->slotShotCount > shots)
            at.push_back(f);
        shots = p->slotShotCount;
    }
    ASSERT_GE(at.size(), 5u);
    EXPECT_EQ(at[0], 0) << "the press fires at once";
    EXPECT_EQ(at[1] - at[0], 4);
    EXPECT_EQ(at[2] - at[1], 4);
    EXPECT_EQ(at[3] - at[2], 4);
    EXPECT_EQ(at[4] - at[3], 8);
    // Released: the loop ends 20 frames after the last hold, into 51.
    for (int f = 0; f < 40 && p->action == 50; ++f)
        w.Frame(0);
    EXPECT_EQ(p->action, 51);
    TargetManager::Shutdown();
}

// Re-aimed (parameter set) with the camera out of the volley's mode, the
// aim follows the stick; the loop pushes the player by the move speed,
// which eases by 0.8 a frame.
TEST_F(VolleysTest, TheReaimFollowsTheStickOutOfTheCamerasModeAndTheLoopEasesTheMoveSpeed)
{
    TargetManager::Init();
    cCamera& camera = CameraManager::MainCamera();
    const std::int32_t kept = camera.LastSubMode;
    struct cCase {
        int action, parameter, cameraMode;
        float aim;
    };
    const float cameraAim = -0.08726646f;
    const cCase cases[] = {{50, 0, 0, cameraAim}, {50, 1, 2, cameraAim}, {50, 1, 0, 1.0f},
                           {53, 1, 3, cameraAim}, {53, 1, 2, 1.0f}};
    for (const cCase& c : cases) {
        camera.LastSubMode = c.cameraMode;
        p->stick.mCameraYaw = 0.0f;
        p->stick.mStickYaw = 1.0f;
        p->SetAction(pl0000::kModeNormal, c.action, 0, c.parameter);
        p->forms.moveSpeed = 0.0f;
        (p->*pl0000::ActionExecTable()[static_cast<std::size_t>(c.action)])();
        EXPECT_NEAR(p->actionWork.Float(13), c.aim, 1e-5f) << c.action << " " << c.parameter << " " << c.cameraMode;
    }
    p->SetAction(pl0000::kModeNormal, 50, 1, 1);
    p->forms.moveSpeed = 0.5f;
    p->targetAngle = 0.0f;
    const D3DXVECTOR4 from = p->Position();
    (p->*pl0000::ActionExecTable()[50])();
    const float dx = p->Position().x - from.x, dz = p->Position().z - from.z;
    EXPECT_NEAR(std::sqrt(dx * dx + dz * dz), 0.5f, 1e-3f);
    EXPECT_NEAR(p->forms.moveSpeed, 0.4f, 1e-6f);
    p->forms.moveSpeed = 0.0f;
    camera.LastSubMode = kept;
    TargetManager::Shutdown();
}

} // namespace
