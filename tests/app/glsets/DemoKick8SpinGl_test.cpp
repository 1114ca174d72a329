// The demo player with foot code 8 on GL, inside the spin of the triple
// hand kick (190 from its spin opening): two frames read back 5 frames
// apart show the figure turned, the spin's foot effect (0x1d of bank
// 0x30005, its look beside the skate of the foot weapon's bone 2) drawn
// at the skate's projected place in each, so it went round with the foot.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoKick8Motions.h"
#include "demodata/DemoKick8Settings.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "weapon/cPlayerWeapon.h"

#include <cmath>
#include <cstdio>

namespace kick8_spin_gl {

using demodata::cPicture;

constexpr int kSpinFrom = 40;
constexpr int kStepLimit = 60;
constexpr int kTripleHandKick = 190;
constexpr int kSpinStep = 7;
// Frames into the spin before the first reading, and between the two.
constexpr int kIntoSpin = 3;
constexpr int kApart = 5;
constexpr float kDegree = 0.017453292f;
constexpr int kRound = 24;
constexpr int kMinLookPixels = 30;
constexpr float kMinMoved = 12.0f;

struct cSpinReading {
    cPicture picture;
    int step = -1;
    float yaw = 0.0f;
    bool seen = false;
    float x = 0, y = 0;
};

class DemoKick8SpinGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoKick8SpinGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // Frame `frame`, with the skate's look point of the frame before (the
    // presented frame shows the objects of the frame before) projected.
    cSpinReading Read(int frame)
    {
        cSpinReading r;
        EXPECT_TRUE(PlayTo(1, frame - 1));
        pl0000* player = MainPlayer();
        cPlayerWeapon* foot = player != nullptr ? player->SlotWeapon(2) : nullptr;
        const cModelNode* bone = foot != nullptr ? foot->GetBone(demodata::kKick8SkateBone) : nullptr;
        D3DXVECTOR3 at(0, 0, 0);
        if (bone != nullptr) {
            const float* local = demodata::kKick8SpinLooks[0].at;
            const D3DXVECTOR3 offset(local[0], local[1], local[2]);
            D3DXVec3TransformCoord(&at, &offset, &bone->world);
        }
        if (player != nullptr) {
            r.step = player->step;
            r.yaw = player->Angles().y;
        }
        EXPECT_TRUE(PlayTo(1, frame));
        r.picture = Presented();
        r.seen = bone != nullptr && r.picture.width > 0 && Project(r.picture, at, &r.x, &r.y);
        return r;
    }
};

int LookPixels(const cSpinReading& r, float x, float y, int round)
{
    return set_looks_gl::CountRound(r.picture, x, y, round, [&](std::size_t at) {
        return set_looks_gl::LooksLike(r.picture.pixels[at], demodata::kKick8SpinRgb);
    });
}

TEST_F(DemoKick8SpinGl, FiveFramesApartTheFigureHasTurnedWithTheSpinsColourAtTheSkate)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kKick8SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kSpinFrom));
    pl0000* player = MainPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->FootCode(), 8);
    ASSERT_NE(player->SlotWeapon(2), nullptr) << "no wp0005 on the foot";
    player->mAttackTarget = nullptr;
    player->SetAction(pl0000::kModeNormal, kTripleHandKick, 4, 0);
    int f = kSpinFrom;
    for (; f < kSpinFrom + kStepLimit && player->step != kSpinStep; ++f)
        ASSERT_TRUE(PlayTo(1, f + 1));
    ASSERT_EQ(player->action, kTripleHandKick);
    ASSERT_EQ(player->step, kSpinStep) << "the spin started";
    const cSpinReading first = Read(f + kIntoSpin);
    const cSpinReading second = Read(f + kIntoSpin + kApart);
    ASSERT_TRUE(first.seen && second.seen) << "the skate is off the screen";
    EXPECT_EQ(first.step, kSpinStep);
    EXPECT_EQ(second.step, kSpinStep);
    // No presses: 20 degrees a frame.
    EXPECT_NEAR(WrapAngle(second.yaw - first.yaw), WrapAngle(kApart * 20.0f * kDegree), 1e-3f);
    const float moved = std::hypot(second.x - first.x, second.y - first.y);
    const int atFirst = LookPixels(first, first.x, first.y, Scaled(kRound));
    const int atSecond = LookPixels(second, second.x, second.y, Scaled(kRound));
    // The colour left the first place with the skate.
    const int leftBehind = LookPixels(second, first.x, first.y, Scaled(kRound));
    // Away from the skate the colour is not drawn: it is the effect's.
    int away = 0;
    for (std::size_t at = 0; at < second.picture.pixels.size(); ++at) {
        const float x = static_cast<float>(at % static_cast<std::size_t>(second.picture.width));
        const float y = static_cast<float>(at / static_cast<std::size_t>(second.picture.width));
        const bool near = std::fabs(x - second.x) < 2 * Scaled(kRound) && std::fabs(y - second.y) < 2 * Scaled(kRound);
        away += !near && set_looks_gl::LooksLike(second.picture.pixels[at], demodata::kKick8SpinRgb) ? 1 : 0;
    }
    std::printf("spin: skate at %.0f,%.0f then %.0f,%.0f (%.0f pixels), %d and %d of the look's colour, %d left, "
                "%d away\n",
                first.x, first.y, second.x, second.y, moved, atFirst, atSecond, leftBehind, away);
    EXPECT_GE(moved, Scaled(kMinMoved));
    EXPECT_GE(atFirst, ScaledCount(kMinLookPixels));
    EXPECT_GE(atSecond, ScaledCount(kMinLookPixels));
    EXPECT_LT(leftBehind, atSecond);
    EXPECT_LT(away, ScaledCount(kMinLookPixels));
}

} // namespace kick8_spin_gl
