// The shop gate on GL: its loop effect's violet billboard shows over the
// gate beside the start, and once the pad has taken the gate's trip the
// screen fades to black before the shop room is asked for.

#include "DemoGameGl.h"

#include "demodata/DemoGate.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "prop/gate/RoomGates.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace gate_gl {

constexpr int kLoopFrame = 20;
constexpr int kAround = 8;
constexpr int kMinLoopPixels = 30;
// The trip hides the player, waits 55 frames, fades over 30: black from
// 85 frames after the player went until the room is asked for (90).
constexpr int kBlackAfterHidden = 87;
constexpr int kTripLimit = 400;

// The billboard's violet in the room's light: blue well over green, red over green.
bool IsLoopPixel(int r, int g, int b)
{
    return b > 64 && b > g * 2 && r > g;
}

class DemoGateGl : public demo_gl::DemoGameGl {
protected:
    DemoGateGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoGateGl, TheGatesLoopEffectShowsBesideTheStartAndTheTripFadesToBlack)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kGateSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kLoopFrame));
    auto* gate = dynamic_cast<et0080*>(ObjManager::FindByIdIndex(demodata::kShopGateId, 0));
    ASSERT_NE(gate, nullptr);
    // The gate stands unturned: its root's axes are the world's.
    const D3DXVECTOR4& at = gate->Position();
    const D3DXVECTOR3 look(at.x + demodata::kGateLoopAt[0], at.y + demodata::kGateLoopAt[1],
                           at.z + demodata::kGateLoopAt[2]);
    const demo_gl::cPicture loop = Presented();
    const int loopPixels = PixelsAround(loop, look, kAround, IsLoopPixel);
    std::printf("gate at %.2f %.2f %.2f: %d violet pixels round its effect\n", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), loopPixels);
    EXPECT_GE(loopPixels, ScaledCount(kMinLoopPixels));

    int hidden = 0;
    for (int f = kLoopFrame + 1; f < kTripLimit && hidden == 0; ++f) {
        ASSERT_TRUE(PlayTo(1, f));
        if (gPlayer != nullptr && (gPlayer->flags.load() & cObj::kFlagDisabled) != 0)
            hidden = f;
    }
    ASSERT_NE(hidden, 0) << "the trip never hid the player";
    ASSERT_TRUE(PlayTo(1, hidden + kBlackAfterHidden));
    const demo_gl::cPicture black = Presented();
    int dark = 0;
    for (std::uint32_t c : black.pixels)
        dark += ((c >> 16) & 0xFF) < 8 && ((c >> 8) & 0xFF) < 8 && (c & 0xFF) < 8 ? 1 : 0;
    std::printf("frame %d: %d of %d pixels black\n", hidden + kBlackAfterHidden, dark,
                black.width * black.height);
    EXPECT_GE(dark, black.width * black.height * 95 / 100);
}

} // namespace gate_gl
