// The demo player with hand and foot code 6 on GL, in the first room of
// stage 1: the pause-press launcher (155) started on the ground with the
// hand button held rises. Inside the rise the player's figure stands clear
// above the floor line: the feet project well above the floor point below
// them, the figure's colours show above the feet and none between the feet
// and the floor.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "player/action/wset/Code6Set.h"

#include <cstdio>
#include <string>

namespace code6_rise_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr char kRiseSettings[] = "gl-rise-settings.txt";
constexpr int kLaunchFrame = 40;
constexpr int kLauncher = 155;
constexpr int kStepLimit = 60;
// Frames of the rise before the reading.
constexpr int kIntoRise = 8;
constexpr float kFigureHeight = 3.0f;
constexpr int kMinClear = 10;
constexpr int kStrip = 6;

class DemoCode6RiseGl : public demo_gl::DemoGameGl {
protected:
    // The costume texels of a strip a few pixels wide read: at a quarter
    // frame the texture's texels blur away (0 of the 33), so the full
    // 1280 x 720 frame.
    DemoCode6RiseGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void SetUp() override {}
};

TEST_F(DemoCode6RiseGl, InTheLaunchersRiseThePlayerStandsClearAboveTheFloor)
{
    // The hand button held from the launch on.
    const std::string pad = "[DEV_PAD] " + std::to_string(kLaunchFrame) + " 120 80 0 0\n";
    Start(set_looks_gl::ClawFirstRoomFiles(kRiseSettings, pad), kRiseSettings);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kLaunchFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->HandCode(), 6);
    ASSERT_NE(player->IsGrounded(), 0);
    const float floorY = player->Position().y;
    player->mAttackTarget = nullptr;
    player->SetAction(pl0000::kModeNormal, kLauncher, 0, 0);
    int f = kLaunchFrame;
    for (; f < kLaunchFrame + kStepLimit && player->actionWork.WordA(wset::c6::riseActive) == 0; ++f)
        ASSERT_TRUE(PlayTo(1, f + 1));
    ASSERT_EQ(player->action, kLauncher);
    ASSERT_NE(player->actionWork.WordA(wset::c6::riseActive), 0) << "the launcher did not rise";
    // The presented frame shows the objects of the frame before.
    ASSERT_TRUE(PlayTo(1, f + kIntoRise - 1));
    const D3DXVECTOR4 at = player->Position();
    ASSERT_TRUE(PlayTo(1, f + kIntoRise));
    const cPicture picture = Presented();
    float fx = 0, fy = 0, gx = 0, gy = 0, hx = 0, hy = 0;
    ASSERT_TRUE(Project(picture, D3DXVECTOR3(at.x, at.y, at.z), &fx, &fy));
    ASSERT_TRUE(Project(picture, D3DXVECTOR3(at.x, floorY, at.z), &gx, &gy));
    ASSERT_TRUE(Project(picture, D3DXVECTOR3(at.x, at.y + kFigureHeight, at.z), &hx, &hy));
    const int x = static_cast<int>(fx), feet = static_cast<int>(fy), floor = static_cast<int>(gy),
              head = static_cast<int>(hy);
    const int above = demodata::CostumeTexels(picture, cPixelRect{x - 3 * Scaled(kStrip), head, x + 3 * Scaled(kStrip), feet});
    const int between = demodata::CostumeTexels(picture, cPixelRect{x - Scaled(kStrip), feet + 2, x + Scaled(kStrip), floor - 1});
    std::printf("rise: %.2f above the floor, feet at row %d, floor at row %d, head at row %d; %d figure texels "
                "above the feet, %d between the feet and the floor\n",
                at.y - floorY, feet, floor, head, above, between);
    EXPECT_GT(at.y - floorY, 0.5f);
    EXPECT_GE(floor - feet, Scaled(kMinClear));
    EXPECT_GT(above, 0);
    EXPECT_EQ(between, 0);
}

} // namespace code6_rise_gl
