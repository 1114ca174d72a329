// The battle demo with the hand and foot guns on GL, the soldiers' strikes
// held and the hand button held from the armed stance into the first
// string's firing loop.
//
// Code 6 ("CLOW"): read in 132's burst, the pixels round hand A's muzzle
// differ from the same run's whose hand bank has the flash disabled (the
// flash is what is drawn there). Code 7 ("TONFA"): read in 165's shot
// loop, the blow effect's colour shows at both hands.

#include "app/gl/DemoGameGl.h"
#include "app/glsets/SetLooksGl.h"

#include "demodata/DemoBattleRoom.h"
#include "demodata/DemoCode6Settings.h"
#include "demodata/DemoEffectLooks.h"
#include "demodata/DemoFullBodyWeapons.h"
#include "model/node/cModelNode.h"
#include "weapon/cPlayerWeapon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace gun_looks_gl {

using demodata::cPicture;

// The soldiers' strikes held ([DEV_NO_STRIKES]): none breaks into the
// string, which starts once the player stands armed.
constexpr int kHoldFrom = 100;
constexpr int kHoldFrames = 80;
// Pixels either side of a hand's projected bone, a pixel counted as changed
// by this much (the three channels' sum).
constexpr int kRound = 30;
constexpr int kChanged = 30;

struct cHandReading {
    cPicture picture;
    int action = -1, step = -1;
    bool hands[2] = {false, false};
    float x[2] = {0, 0}, y[2] = {0, 0};
};

// The settings with the scripted pad (the hand button held from kHoldFrom)
// and the soldiers' strikes held.
void HoldPad(std::vector<demodata::cGameFile>& files, const char* settings, const std::string& extra)
{
    set_looks_gl::SetPad(files, settings, extra + "[DEV_NO_STRIKES] 1\n",
                         std::to_string(kHoldFrom) + " " + std::to_string(kHoldFrames) + " 80 0 0");
}

using set_looks_gl::ReplacePack;
using set_looks_gl::ChannelSum;
using set_looks_gl::LooksLike;

class DemoGunLooksGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoGunLooksGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The frame `frame` of the run on these files, with the points of the
    // looks `a` (on the slot-0 weapon) and `b` (slot 1) projected.
    cHandReading Read(const std::vector<demodata::cGameFile>& files, const char* settings, int frame,
                      const demodata::cEffectLook& a, const demodata::cEffectLook& b)
    {
        cHandReading r;
        Start(files, settings);
        if (IsSkipped() || HasFatalFailure())
            return r;
        // The presented frame shows the objects of the frame before.
        EXPECT_TRUE(PlayTo(1, frame - 1)) << "after " << passes_ << " passes";
        pl0000* player = MainPlayer();
        D3DXVECTOR3 at[2];
        bool have[2] = {false, false};
        for (int slot = 0; slot < 2 && player != nullptr; ++slot) {
            const demodata::cEffectLook& look = slot == 0 ? a : b;
            auto* weapon = player->SlotWeapon(slot);
            const cModelNode* bone = weapon != nullptr ? weapon->GetBone(look.bone) : nullptr;
            if (bone != nullptr) {
                const D3DXVECTOR3 local(look.at[0], look.at[1], look.at[2]);
                D3DXVec3TransformCoord(&at[slot], &local, &bone->world);
                have[slot] = true;
            }
        }
        if (player != nullptr) {
            r.action = player->action;
            r.step = player->step;
        }
        EXPECT_TRUE(PlayTo(1, frame)) << "after " << passes_ << " passes";
        r.picture = Presented();
        for (int slot = 0; slot < 2; ++slot)
            r.hands[slot] = have[slot] && r.picture.width > 0 && Project(r.picture, at[slot], &r.x[slot], &r.y[slot]);
        std::printf("frame %d: action %d step %d, hands at %.0f,%.0f and %.0f,%.0f\n", frame, r.action, r.step, r.x[0],
                    r.y[0], r.x[1], r.y[1]);
        Stop();
        return r;
    }

    // Pixels round a hand for which the test holds.
    template <class Test>
    int CountRound(const cHandReading& r, int hand, Test test) const
    {
        return set_looks_gl::CountRound(r.picture, r.x[hand], r.y[hand], Scaled(kRound), test);
    }
};

} // namespace gun_looks_gl

namespace gun_looks_gl {

// 132's opening (20 frames) and firing start (8) after the press, then the
// burst's loop: read 12 frames into it.
constexpr int kBurstReadFrame = kHoldFrom + 40;
constexpr int kMinFlashPixels = 40;

std::vector<demodata::cGameFile> ClawFiles(bool flash)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    ReplacePack(files, "data/wp/wp00ac.dat", demodata::Code6HandSetPack(flash));
    HoldPad(files, demodata::kClawSettingsName, "");
    return files;
}

TEST_F(DemoGunLooksGl, TheBurstsMuzzleFlashShowsAtHandA)
{
    const cHandReading flash = Read(ClawFiles(true), demodata::kClawSettingsName, kBurstReadFrame, demodata::kCode6MuzzleLooks[0], demodata::kCode6MuzzleLooks[1]);
    if (IsSkipped() || HasFatalFailure())
        return;
    const cHandReading plain = Read(ClawFiles(false), demodata::kClawSettingsName, kBurstReadFrame, demodata::kCode6MuzzleLooks[0], demodata::kCode6MuzzleLooks[1]);
    ASSERT_TRUE(flash.hands[0] && plain.hands[0]) << "no wp0002 in hand slot 0";
    EXPECT_EQ(flash.action, 132);
    EXPECT_EQ(plain.action, 132);
    EXPECT_EQ(flash.step, plain.step);
    ASSERT_EQ(flash.picture.width, plain.picture.width);
    ASSERT_EQ(flash.picture.height, plain.picture.height);
    const int changed = CountRound(flash, 0, [&](std::size_t at) {
        return ChannelSum(flash.picture.pixels[at], plain.picture.pixels[at]) > kChanged;
    });
    const int looks = CountRound(flash, 0, [&](std::size_t at) {
        return LooksLike(flash.picture.pixels[at], demodata::kCode6MuzzleRgb);
    });
    std::printf("hand A at %.0f,%.0f: %d pixels changed by the flash, %d of its colour\n", flash.x[0], flash.y[0],
                changed, looks);
    EXPECT_GE(changed, ScaledCount(kMinFlashPixels));
    EXPECT_GE(looks, ScaledCount(kMinFlashPixels));
}

} // namespace gun_looks_gl

namespace gun_looks_gl {

// 165's first blow (its effect 10 on both hands) held into the shot loop
// from its A6 at frame 12: read 13 frames into the loop.
constexpr int kLoopReadFrame = kHoldFrom + 25;
constexpr int kMinBlowPixels = 30;

TEST_F(DemoGunLooksGl, TheBlowEffectsColourShowsAtBothHandsInTheShotLoop)
{
    std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
    HoldPad(files, demodata::kBattleSettingsName, "[WEP_A_HAND] TONFA\n[WEP_A_FOOT] TONFA\n");
    const cHandReading r =
        Read(files, demodata::kBattleSettingsName, kLoopReadFrame, demodata::kGun7HandLooks[0], demodata::kGun7HandLooks[1]);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(r.hands[0] && r.hands[1]) << "no wp0004 in hand slots 0 and 1";
    EXPECT_EQ(r.action, 165);
    EXPECT_EQ(r.step, 3) << "not in the shot loop";
    const std::uint32_t colours[2] = {demodata::kGun7BlowRgbA, demodata::kGun7BlowRgbB};
    for (int hand = 0; hand < 2; ++hand) {
        const int looks =
            CountRound(r, hand, [&](std::size_t at) { return LooksLike(r.picture.pixels[at], colours[hand]); });
        std::printf("hand %c at %.0f,%.0f: %d pixels of the blow effect's colour\n", hand == 0 ? 'A' : 'B', r.x[hand],
                    r.y[hand], looks);
        EXPECT_GE(looks, ScaledCount(kMinBlowPixels)) << "hand " << hand;
    }
    // Away from the hands the colour is not drawn: it is the effect's.
    int elsewhere = 0;
    for (std::size_t at = 0; at < r.picture.pixels.size(); ++at) {
        const int x = static_cast<int>(at % static_cast<std::size_t>(r.picture.width));
        const int y = static_cast<int>(at / static_cast<std::size_t>(r.picture.width));
        bool near = false;
        for (int hand = 0; hand < 2; ++hand)
            near = near || (std::abs(x - static_cast<int>(r.x[hand])) < 2 * Scaled(kRound) &&
                            std::abs(y - static_cast<int>(r.y[hand])) < 2 * Scaled(kRound));
        elsewhere += !near && (LooksLike(r.picture.pixels[at], colours[0]) || LooksLike(r.picture.pixels[at], colours[1]))
                         ? 1
                         : 0;
    }
    EXPECT_LT(elsewhere, ScaledCount(kMinBlowPixels));
}

} // namespace gun_looks_gl
