// A scripted walk down the corridor: the follow camera keeps its eye inside
// the corridor, finite and without jumps, and its probes give the same
// frames on the collision workers as on the calling thread.

#include "FollowRig.h"

#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"

#include <algorithm>

using namespace follow_test;

namespace {

constexpr int kWalkFrames = 600;

class FollowWalk : public FollowRig {
protected:
    // The player walks from z = 7 to z = 37, swaying across the corridor
    // and turning gently; returns the eye of every frame.
    std::vector<D3DXVECTOR4> Walk()
    {
        std::vector<D3DXVECTOR4> eyes;
        cPlayerCameraWords& w = PlayerCameraWords();
        w.stickLengthSq = 1e6f;
        w.movementMode = 1;
        w.movementState[0] = 1;
        SetControlFloat(4, 1000.0f);
        Place(P(0, 0, 7), 0.0f);
        camera.ResetBehindPlayer(1);
        for (int i = 0; i < kWalkFrames; ++i) {
            const float t = static_cast<float>(i);
            const float yaw = 0.6f * std::sin(t / 90.0f);
            Place(P(1.2f * std::sin(t / 70.0f), 0, 7.0f + 0.05f * t), yaw);
            // Now and then the camera stick turns the view.
            gPadCombined.rightX = (i / 100) % 2 == 1 ? 800.0f : 0.0f;
            SetControlFloat(6, gPadCombined.rightX);
            Frame();
            eyes.push_back(camera.View().GetEye());
            obstructedFrames += camera.obstructed;
        }
        return eyes;
    }
    int obstructedFrames = 0;
};

TEST_F(FollowWalk, TheEyeStaysInsideTheCorridorWithoutJumps)
{
    const std::vector<D3DXVECTOR4> eyes = Walk();
    float worst = 0.0f;
    for (std::size_t i = 0; i < eyes.size(); ++i) {
        const D3DXVECTOR4& e = eyes[i];
        ASSERT_TRUE(std::isfinite(e.x) && std::isfinite(e.y) && std::isfinite(e.z)) << i;
        EXPECT_GT(e.x, -2.0f) << i;
        EXPECT_LT(e.x, 2.0f) << i;
        EXPECT_GT(e.y, 0.0f) << i;
        EXPECT_LT(e.y, 4.0f) << i;
        EXPECT_GT(e.z, 0.0f) << i;
        EXPECT_LT(e.z, 40.0f) << i;
        if (i > 0)
            worst = std::max(worst, Distance(e, eyes[i - 1]));
    }
    EXPECT_LT(worst, 0.5f) << "the largest step of the eye in one frame";
    EXPECT_GT(obstructedFrames, 20) << "the sway takes the eye to the walls";
    EXPECT_GT(camera.queriesIssued, 0u);
    // The camera trails the player.
    EXPECT_LT(eyes.back().z, player->Position().z);
}

TEST_F(FollowWalk, TheWorkersGiveTheSameFramesAsTheCallingThread)
{
    const std::vector<D3DXVECTOR4> alone = Walk();
    JobManager workers;
    ASSERT_EQ(workers.Startup(4, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
    cCamera::SetProbeWorkers(&workers);
    camera.Init();
    camera.SetControlMode(cCamera::kModeFollow);
    const std::vector<D3DXVECTOR4> shared = Walk();
    cCamera::SetProbeWorkers(nullptr);
    workers.Shutdown();
    ASSERT_EQ(alone.size(), shared.size());
    for (std::size_t i = 0; i < alone.size(); ++i)
        ASSERT_LT(Distance(alone[i], shared[i]), 1e-5f) << i;
}

} // namespace
