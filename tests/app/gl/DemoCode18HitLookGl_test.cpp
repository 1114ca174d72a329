// The demo player with hand code 18 on GL: the first hit of the ground
// string (215) starts effect 1 of the holder's bank "wp0049" on the player;
// read back a few frames in, its colour shows beside the hand bone the
// string's display hangs on, and not there in the same run on a bank whose
// look is disabled.

#include "Code18HolderGl.h"

#include "demodata/DemoCode18Looks.h"
#include "model/node/cModelNode.h"

#include <algorithm>
#include <cstdio>

namespace {

using demodata::cPicture;

// After the rebuild.
constexpr int kHitStartAfter = 30;
// Frames of the hit before the read (its motion runs 24).
constexpr int kHitReadAfter = 6;
// Pixels either side of the look's projected point (the billboard is
// placed at the emitter's start, the figure moving on).
constexpr int kHitRound = 80;
constexpr int kMinHitLookPixels = 40;

struct cHitReading {
    cPicture picture;
    int action = -1;
    bool seen = false;
    float x = 0, y = 0;
};

// Near the look's deep blue: blue high, red and green low (after the
// frame's filter, which scales the scene's colours).
bool LooksBlue(std::uint32_t pixel)
{
    const int r = static_cast<int>((pixel >> 16) & 0xffu), g = static_cast<int>((pixel >> 8) & 0xffu),
              b = static_cast<int>(pixel & 0xffu);
    return b > 170 && r < 100 && g < 130;
}

// A figure's rectangle or a floor's colour read: a quarter frame.
class DemoCode18HitLookGl : public demo_gl::Code18HolderGl {
protected:

    // 215's first hit started kHitStartAfter frames after the rebuild on the demo files with the
    // holder's pack of the look shown or not; the frame kHitReadAfter on.
    cHitReading Read(bool lookShown)
    {
        cHitReading r;
        int rebuild = 0;
        pl0000* player = StartOnCode18(lookShown, &rebuild);
        if (player == nullptr)
            return r;
        const int start = rebuild + kHitStartAfter;
        EXPECT_TRUE(PlayTo(1, start));
        player->mAttackTarget = nullptr;
        player->SetAction(pl0000::kModeNormal, code18::Code18GroundString, 0, 0);
        // The presented frame shows the objects of the frame before.
        EXPECT_TRUE(PlayTo(1, start + kHitReadAfter - 1));
        const demodata::cEffectLook& look = demodata::kCode18StringLooks[0];
        D3DXVECTOR3 at(0, 0, 0);
        const cModelNode* bone = player->GetBone(look.bone);
        if (bone != nullptr) {
            const D3DXVECTOR3 local(look.at[0], look.at[1], look.at[2]);
            D3DXVec3TransformCoord(&at, &local, &bone->world);
        }
        r.action = player->action;
        EXPECT_TRUE(PlayTo(1, start + kHitReadAfter));
        r.picture = Presented();
        r.seen = bone != nullptr && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        Stop();
        return r;
    }

    int BlueRound(const cHitReading& r) const
    {
        int count = 0;
        const int x0 = std::max(0, static_cast<int>(r.x) - Scaled(kHitRound));
        const int y0 = std::max(0, static_cast<int>(r.y) - Scaled(kHitRound));
        const int x1 = std::min(r.picture.width, static_cast<int>(r.x) + Scaled(kHitRound));
        const int y1 = std::min(r.picture.height, static_cast<int>(r.y) + Scaled(kHitRound));
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                count += LooksBlue(r.picture.pixels[static_cast<std::size_t>(y) *
                                                         static_cast<std::size_t>(r.picture.width) +
                                                     static_cast<std::size_t>(x)])
                             ? 1
                             : 0;
        return count;
    }
};

TEST_F(DemoCode18HitLookGl, TheFirstHitsEffectShowsBesideTheHand)
{
    const cHitReading shown = Read(true);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cHitReading hidden = Read(false);
    ASSERT_TRUE(shown.seen && hidden.seen) << "the hand bone is off the picture";
    EXPECT_EQ(shown.action, code18::Code18GroundString);
    EXPECT_EQ(hidden.action, code18::Code18GroundString);
    const int withLook = BlueRound(shown), without = BlueRound(hidden);
    std::printf("215's first hit: the hand at %.0f,%.0f, %d blue pixels round it (%d without the look)\n", shown.x,
                shown.y, withLook, without);
    EXPECT_GE(withLook, ScaledCount(kMinHitLookPixels));
    EXPECT_LT(without, ScaledCount(kMinHitLookPixels) / 4);
}

} // namespace
