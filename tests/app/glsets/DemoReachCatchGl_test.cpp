// The demo battle with hand weapon code 3 on GL: the hand button held
// through a strike catches a soldier ahead (126). In the frame of the catch
// the soldier is drawn where it was caught (its green round the catch
// point's projection); over the pull's next 30 frames its projected box
// comes closer to the player's.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoBattleRoom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace reach_catch_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kPressFrame = 300;
constexpr int kPull = 126;
constexpr int kCatchLimit = 60;
constexpr int kPullFrames = 30;
constexpr int kRound = 12;
constexpr int kMinGreen = 20;
// The boxes' centres come at least this much (of their first distance)
// closer.
constexpr float kCloser = 0.1f;

class DemoReachCatchGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoReachCatchGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    static bool Centre(const cPixelRect& r, float* x, float* y)
    {
        if (r.x1 <= r.x0 || r.y1 <= r.y0)
            return false;
        *x = 0.5f * static_cast<float>(r.x0 + r.x1);
        *y = 0.5f * static_cast<float>(r.y0 + r.y1);
        return true;
    }
    // The screen distance of the two models' box centres (-1: off screen).
    static float BoxDistance(const cPicture& p, cGameObj& a, cGameObj& b)
    {
        float ax = 0, ay = 0, bx = 0, by = 0;
        if (!Centre(ModelRect(p, a), &ax, &ay) || !Centre(ModelRect(p, b), &bx, &by))
            return -1.0f;
        return std::hypot(ax - bx, ay - by);
    }
    // The soldier's lit green round the point's projection.
    int GreenRound(const cPicture& p, const D3DXVECTOR4& at) const
    {
        float x = 0, y = 0;
        if (!Project(p, D3DXVECTOR3(at.x, at.y, at.z), &x, &y))
            return 0;
        int n = 0;
        for (int py = std::max(0, int(y) - Scaled(kRound)); py <= std::min(p.height - 1, int(y) + Scaled(kRound)); ++py)
            for (int px = std::max(0, int(x) - Scaled(kRound)); px <= std::min(p.width - 1, int(x) + Scaled(kRound)); ++px) {
                const std::uint32_t c = p.pixels[static_cast<std::size_t>(py) * static_cast<std::size_t>(p.width) +
                                                 static_cast<std::size_t>(px)];
                const int red = (c >> 16) & 0xff, green = (c >> 8) & 0xff, blue = c & 0xff;
                n += green > 40 && green > red + 10 && green > blue + 10 ? 1 : 0;
            }
        return n;
    }
};

TEST_F(DemoReachCatchGl, TheCaughtSoldierIsDrawnAtTheCatchAndPulledTowardThePlayer)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    set_looks_gl::SetPad(files, demodata::kBattleSettingsName, "[WEP_A_HAND] WHIP\n[DEV_NO_STRIKES] 1\n",
                         std::to_string(kPressFrame) + " 20 80 0 0");
    Start(files, demodata::kBattleSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kPressFrame));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    int f = kPressFrame;
    for (; f < kPressFrame + kCatchLimit && player->action != kPull; ++f)
        ASSERT_TRUE(PlayTo(1, f + 1));
    ASSERT_EQ(player->action, kPull) << "no soldier caught";
    auto* soldier = dynamic_cast<cGameObj*>(player->partnerObject);
    ASSERT_NE(soldier, nullptr);
    const cPicture caught = Presented();
    const int green = GreenRound(caught, player->catchPoint);
    const float first = BoxDistance(caught, *player, *soldier);
    std::printf("catch at frame %d: %d green round the catch point, the boxes %.1f pixels apart\n", f, green, first);
    EXPECT_GE(green, ScaledCount(kMinGreen)) << "the soldier is not drawn at the catch point";
    ASSERT_GT(first, 0.0f);
    float nearest = first;
    for (int n = 1; n <= kPullFrames; ++n) {
        ASSERT_TRUE(PlayTo(1, f + n));
        const float d = BoxDistance(Presented(), *player, *soldier);
        if (d >= 0.0f)
            nearest = std::min(nearest, d);
    }
    std::printf("within %d frames of the pull the boxes came to %.1f pixels apart\n", kPullFrames, nearest);
    EXPECT_LT(nearest, first * (1.0f - kCloser)) << "the soldier's box did not come toward the player's";
}

} // namespace reach_catch_gl
