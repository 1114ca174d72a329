// The falling rocks on GL: the first rock, made 12 units over the player
// and 2 ahead of it, shows in its red-brown above the floor mid-fall; with
// the strike settings the coin a strike drops shows in its gold.

#include "DemoGameGl.h"

#include "demodata/DemoRocks.h"
#include "gimmick/gm00/gm000b.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace rocks_gl {

// The first rock's fall: made at the first frame of play, it is 4.2 units
// up after 14 frames (at the view's top edge), before it meets the player.
constexpr int kMidFallFrame = 14;
constexpr int kAround = 8;
constexpr int kMinRockPixels = 30;

// The rock's red-brown in the room's dim light: red well over green over blue.
bool IsRockPixel(int r, int g, int b)
{
    return r > 16 && r > 2 * g && g >= b;
}

class DemoRocksGl : public demo_gl::DemoGameGl {
protected:
    DemoRocksGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoRocksGl, TheFirstRockShowsAboveTheFloorMidFall)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kRocksSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kMidFallFrame));
    auto* rock = dynamic_cast<gm000b*>(ObjManager::FindByIdIndex(demodata::kRockId, 0));
    ASSERT_NE(rock, nullptr);
    ASSERT_GT(rock->hp, 0) << "still whole mid-fall";
    const D3DXVECTOR4& at = rock->Position();
    EXPECT_GT(at.y, 2.0f) << "above the floor";
    const demodata::cPicture picture = Presented();
    const int rockPixels = PixelsAround(picture, D3DXVECTOR3(at.x, at.y, at.z), kAround, IsRockPixel);
    std::printf("rock at %.2f %.2f %.2f: %d of its pixels round it in %dx%d\n", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), rockPixels, picture.width, picture.height);
    EXPECT_GE(rockPixels, ScaledCount(kMinRockPixels));
}

// The coin's gold: red and green well over blue.
bool IsCoinPixel(int r, int g, int b)
{
    return r > 40 && r > 2 * b && g > 2 * b;
}

// The third rock (made at frame 240) is the first a strike breaks.
constexpr int kCoinSearchFrames = 400;
constexpr int kCoinAround = 6;
constexpr int kMinCoinPixels = 40;

TEST_F(DemoRocksGl, TheCoinAStrikeDropsShowsWhereTheRockBroke)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kRocksStrikeSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int made = 0;
    for (int frame = 1; frame <= kCoinSearchFrames && made == 0; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        if (ObjManager::FindByIdIndex(demodata::kRockCoinId, 0) != nullptr)
            made = frame;
    }
    ASSERT_GT(made, 0) << "a strike broke a rock and its coin was made";
    // Drawn from the frame after it is made.
    ASSERT_TRUE(PlayTo(1, made + 1));
    cObj* coin = ObjManager::FindByIdIndex(demodata::kRockCoinId, 0);
    ASSERT_NE(coin, nullptr) << "not yet picked up";
    const D3DXVECTOR4& at = coin->Position();
    const demodata::cPicture picture = Presented();
    const int coinPixels = PixelsAround(picture, D3DXVECTOR3(at.x, at.y, at.z), kCoinAround, IsCoinPixel);
    std::printf("coin at %.2f %.2f %.2f: %d of its pixels round it in %dx%d\n", static_cast<double>(at.x),
                static_cast<double>(at.y), static_cast<double>(at.z), coinPixels, picture.width, picture.height);
    EXPECT_GE(coinPixels, ScaledCount(kMinCoinPixels));
}

} // namespace rocks_gl
