// The demo player with hand and foot code 18 on GL: two frames of the lunge
// of 220 read back; against the point where the lunge began, the figure's
// costume texels moved along the player's forward direction on screen.

#include "DemoGameGl.h"

#include "file/ObjFileManager.h"
#include "hw/math/HwAngle.h"
#include "player/action/code18/Code18Set.h"
#include "state/GameProgress.h"
#include "weapon/wp0034.h"

#include <cmath>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kLungeCodesFrame = 5;
constexpr int kLungeRebuildFrame = 20;
constexpr int kLungeFrame = 110;
constexpr int kLungeFrames = 4;
constexpr float kMinScreenStep = 4.0f;  // pixels at 1280 x 720
constexpr int kMinFigureTexels = 200;

class DemoCode18LungeGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoCode18LungeGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

// The centre of the costume texels of the picture, with their count.
D3DXVECTOR3 FigureCentre(const cPicture& p)
{
    double sx = 0.0, sy = 0.0;
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (demodata::CostumeTexels(p, cPixelRect{x, y, x + 1, y + 1}) == 1) {
                sx += x;
                sy += y;
                ++n;
            }
    return n == 0 ? D3DXVECTOR3(0, 0, 0)
                  : D3DXVECTOR3(static_cast<float>(sx / n), static_cast<float>(sy / n), static_cast<float>(n));
}

TEST_F(DemoCode18LungeGl, TheLungeCarriesTheFigureForwardOnScreen)
{
    Start(demodata::DemoGameFilesOnce());
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kLungeCodesFrame));
    ObjFileManager::Request(static_cast<int>(wp0034::kOwner), 0, 0);
    ASSERT_TRUE(PlayTo(1, kLungeRebuildFrame));
    gGameProgress.weaponSets.SetWeapon(0, 0, code18::kCode);
    gGameProgress.weaponSets.SetWeapon(0, 1, code18::kCode);
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    player->RebuildWeaponObjects();
    ASSERT_TRUE(PlayTo(1, kLungeFrame));
    // Facing the way that heads for the middle of the picture fastest.
    const D3DXVECTOR4 start = player->Position();
    const D3DXVECTOR3 from(start.x, start.y + 1.0f, start.z);
    const cPicture before = Presented();
    float yaw = player->Angles().y, best = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const float y = Hw::kPi * static_cast<float>(k) / 4.0f - Hw::kPi;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        if (!Project(before, from, &x0, &y0) ||
            !Project(before, D3DXVECTOR3(from.x + std::sin(y), from.y, from.z + std::cos(y)), &x1, &y1))
            continue;
        const float cx = before.width * 0.5f, cy = before.height * 0.5f;
        const float gain = std::hypot(x0 - cx, y0 - cy) - std::hypot(x1 - cx, y1 - cy);
        if (gain > best) {
            best = gain;
            yaw = y;
        }
    }
    player->Angles().y = player->targetAngle = yaw;
    const D3DXVECTOR3 ahead(from.x + std::sin(yaw), from.y, from.z + std::cos(yaw));
    player->mAttackTarget = nullptr;
    player->SetAction(pl0000::kModeNormal, code18::Code18LungeString, 2, 0);

    ASSERT_TRUE(PlayTo(1, kLungeFrame + 1));
    const cPicture first = Presented();
    float ax = 0, ay = 0;
    ASSERT_TRUE(Project(first, from, &ax, &ay));
    const D3DXVECTOR3 a = FigureCentre(first);
    ASSERT_TRUE(PlayTo(1, kLungeFrame + 1 + kLungeFrames));
    const cPicture second = Presented();
    float bx = 0, by = 0, fx = 0, fy = 0;
    ASSERT_TRUE(Project(second, from, &bx, &by));
    ASSERT_TRUE(Project(second, ahead, &fx, &fy));
    const D3DXVECTOR3 b = FigureCentre(second);
    ASSERT_GE(a.z, ScaledCount(kMinFigureTexels));
    ASSERT_GE(b.z, ScaledCount(kMinFigureTexels));
    EXPECT_EQ(player->action, code18::Code18LungeString);

    // The figure against the lunge's start point, along forward on screen.
    const float dx = fx - bx, dy = fy - by;
    const float length = std::sqrt(dx * dx + dy * dy);
    ASSERT_GT(length, 1.0f) << "forward shows on screen";
    const float moved = ((b.x - bx) - (a.x - ax)) * dx / length + ((b.y - by) - (a.y - ay)) * dy / length;
    std::printf("lunge: the figure moved %.1f pixels forward on screen over %d frames\n", moved, kLungeFrames);
    EXPECT_GT(moved, Scaled(kMinScreenStep));
    const D3DXVECTOR4& at = player->Position();
    EXPECT_GT((at.x - start.x) * std::sin(yaw) + (at.z - start.z) * std::cos(yaw), 0.25f) << "forward in the room";
}

} // namespace
