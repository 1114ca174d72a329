// The demo battle with hand and foot code 6 on GL: a soldier offers its hold
// to the held hand button (163), the soldier made full size. In the hold's
// loop the camera's view of the hold (sub-mode 26) reads the held soldier
// through the player and stands back from a full-size partner: the eye is
// outside both bodies, the player's checks and the soldier's green both
// show inside their projected boxes, and the boxes overlap on the screen:
// the soldier is held beside the player.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "camera/CameraManager.h"
#include "demodata/DemoCode6Settings.h"
#include "enemy/em0000.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace code6_hold_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kOfferFrame = 150;
constexpr int kHold = 163;
constexpr int kLoopStep = 3;
constexpr int kStepLimit = 400;
// Frames of the loop before the reading.
constexpr int kIntoLoop = 30;
constexpr int kHoldView = 26;
constexpr float kFullSizeDistance = 3.5f;
// A body as the boxes see it: its height at scale 1 and its half-width.
constexpr float kBodyHeight = 3.0f, kBodyRadius = 0.5f;
constexpr int kMinSoldierTexels = 2000;

class DemoCode6HoldGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoCode6HoldGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static cPixelRect BodyBox(const cPicture& p, cGameObj& o)
    {
        return DemoGameGl::BodyBox(p, o, kBodyHeight, kBodyRadius);
    }
    // The part of both boxes that lies on the picture (empty: 0 wide).
    static cPixelRect Shared(const cPicture& p, const cPixelRect& a, const cPixelRect& b)
    {
        cPixelRect r{std::max({a.x0, b.x0, 0}), std::max({a.y0, b.y0, 0}), std::min({a.x1, b.x1, p.width}),
                     std::min({a.y1, b.y1, p.height})};
        if (r.x0 >= r.x1 || r.y0 >= r.y1)
            return {};
        return r;
    }
    static float AxisDistance(const D3DXVECTOR4& eye, cGameObj& o)
    {
        const D3DXVECTOR4 at = o.Position();
        return std::hypot(eye.x - at.x, eye.z - at.z);
    }
};

TEST_F(DemoCode6HoldGl, InTheHoldsLoopTheViewStandsBackFromAFullSizeSoldierAndShowsBothBodies)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    set_looks_gl::SetPad(files, demodata::kClawSettingsName,
                         "[DEV_NO_STRIKES] 1\n[DEV_OFFERED_HOLD] " + std::to_string(kOfferFrame) + "\n",
                         std::to_string(kOfferFrame) + " 300 80 0 0");
    Start(files, demodata::kClawSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kOfferFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    int f = kOfferFrame;
    for (; f < kOfferFrame + kStepLimit && !(player->action == kHold && player->step == kLoopStep); ++f)
        ASSERT_TRUE(PlayUnreadTo(1, f + 1));
    ASSERT_EQ(player->action, kHold) << "no offered hold";
    ASSERT_EQ(player->step, kLoopStep);
    em0000* soldier = AsEm0000(player->partnerObject);
    ASSERT_NE(soldier, nullptr);
    soldier->baseScale = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    ASSERT_TRUE(PlayTo(1, f + kIntoLoop));
    ASSERT_EQ(player->action, kHold);
    const cCamera& camera = CameraManager::MainCamera();
    EXPECT_EQ(camera.LastSubMode, kHoldView);
    EXPECT_FLOAT_EQ(camera.TargetDistance, kFullSizeDistance);
    const cPicture picture = Presented();
    const D3DXVECTOR4 eye = camera.NewEye;
    const cPixelRect a = BodyBox(picture, *player), b = BodyBox(picture, *soldier);
    const int checks = demodata::CostumeTexels(picture, a), green = demo_gl::SoldierTexels(picture, b);
    std::printf("hold view: eye %.2f and %.2f units off the player's and the soldier's axes; %d checks in the "
                "player's box (%d %d %d %d), %d green in the soldier's (%d %d %d %d)\n",
                AxisDistance(eye, *player), AxisDistance(eye, *soldier), checks, a.x0, a.y0, a.x1, a.y1, green,
                b.x0, b.y0, b.x1, b.y1);
    EXPECT_GT(AxisDistance(eye, *player), kBodyRadius);
    EXPECT_GT(AxisDistance(eye, *soldier), kBodyRadius);
    EXPECT_GE(checks, ScaledCount(demodata::kMinCostumeTexels));
    EXPECT_GE(green, ScaledCount(kMinSoldierTexels));
    const cPixelRect both = Shared(picture, a, b);
    EXPECT_GT(both.x1 - both.x0, 0) << "the bodies' boxes do not meet on the screen";
    EXPECT_GT(both.y1 - both.y0, 0);
}

} // namespace code6_hold_gl
