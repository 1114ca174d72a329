// The falling rocks on GL: the first rock, made 12 units over the player
// and 2 ahead of it, shows in its red-brown above the floor mid-fall.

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

} // namespace rocks_gl
