// The demo player with hand and foot code 6 on GL: a dive kick (144) from
// high above the floor; three frames after it lands the pixels round the
// feet's projected position differ from the frame before the landing (the
// landing's effect of the foot bank and the landing motion).

#include "DemoGameGl.h"

#include "demodata/DemoCode6Settings.h"
#include "player/action/wset/Code6Set.h"

#include <cstdlib>

namespace code6_dive_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kDiveStartFrame = 40;
constexpr float kDiveLift = 14.0f;
constexpr int kDiveFramesLimit = 150;
constexpr int kFramesAfterLanding = 3;
constexpr int kFeetAround = 80;
constexpr int kMinLandingChanged = 200;
constexpr int kLandingChannelStep = 24;

class DemoCode6DiveGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoCode6DiveGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

// Pixels of the rectangle whose colour moved by more than a channel step.
int ChangedRoundFeet(const cPicture& a, const cPicture& b, const cPixelRect& r)
{
    int n = 0;
    for (int y = std::max(0, r.y0); y < std::min(a.height, r.y1); ++y)
        for (int x = std::max(0, r.x0); x < std::min(a.width, r.x1); ++x) {
            const std::uint32_t pa = a.pixels[static_cast<std::size_t>(y) * a.width + x];
            const std::uint32_t pb = b.pixels[static_cast<std::size_t>(y) * b.width + x];
            int d = 0;
            for (int shift = 0; shift < 24; shift += 8)
                d = std::max(d, std::abs(static_cast<int>((pa >> shift) & 0xff) - static_cast<int>((pb >> shift) & 0xff)));
            n += d > kLandingChannelStep ? 1 : 0;
        }
    return n;
}

TEST_F(DemoCode6DiveGl, ThreeFramesAfterALongDiveLandsTheFeetsSurroundingsChange)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kClawSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kDiveStartFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->FootCode(), 6);
    D3DXVECTOR4& at = player->Position();
    at.y += kDiveLift;
    player->previousPosition = at;
    player->groundFlag = 0;
    player->mAttackTarget = nullptr;
    player->SetAction(pl0000::kModeNormal, 144, 0, 0);
    int f = kDiveStartFrame;
    cPicture before = Presented();
    for (; f < kDiveStartFrame + kDiveFramesLimit && player->action == 144 && player->step < 4; ++f) {
        before = Presented();
        ASSERT_TRUE(PlayTo(1, f + 1));
    }
    ASSERT_EQ(player->action, 144);
    ASSERT_GE(player->step, 4) << "the dive landed";
    EXPECT_GT(player->actionWork.Float(wset::c6::fallFrames), 15.0f);
    ASSERT_TRUE(PlayTo(1, f + kFramesAfterLanding));
    const cPicture after = Presented();
    const D3DXVECTOR4& feet = player->Position();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(after, D3DXVECTOR3(feet.x, feet.y, feet.z), &x, &y));
    const cPixelRect round{static_cast<int>(x) - Scaled(kFeetAround), static_cast<int>(y) - Scaled(kFeetAround),
                           static_cast<int>(x) + Scaled(kFeetAround) + 1, static_cast<int>(y) + Scaled(kFeetAround) + 1};
    const int changed = ChangedRoundFeet(before, after, round);
    std::printf("dive: landed at frame %d, %d pixels changed round the feet\n", f, changed);
    EXPECT_GE(changed, ScaledCount(kMinLandingChanged));
}

} // namespace code6_dive_gl
