// The many-part breakable bm0034 on GL: its part 1 stands whole ahead of
// the player, its magenta slab filling the patch round the slab's middle;
// once the player's type-399 attack has broken it, only its low shards are
// left and the room shows through there, its faces no longer collide and
// part 3 still stands whole.

#include "DemoGameGl.h"

#include "demodata/DemoBm0034.h"
#include "hit/cHitScr.h"
#include "obj/ObjManager.h"
#include "prop/break/BreakMultiPart.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace bm0034_gl {

using demodata::cPicture;

// Before the first attack, and the last frame the first one may take.
constexpr int kWholeFrame = 40, kBrokenFrameLimit = 200;
constexpr int kAround = 10;
constexpr int kMinSlabPixels = 100;

// The slab's magenta, lit or in shade: red and blue each over twice green.
bool IsSlabPixel(int r, int g, int b)
{
    return r > 40 && b > 40 && r > 2 * g && b > 2 * g;
}

class DemoBm0034Gl : public demo_gl::DemoGameGl {
protected:
    DemoBm0034Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoBm0034Gl, PartOneShowsItsSlabWholeAndTheRoomOnceTheAttackBrokeIt)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBm0034SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kWholeFrame));
    auto* b = dynamic_cast<bm0034*>(ObjManager::FindByIdIndex(demodata::kDemoBm0034, 0));
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->IsBroken(1), 0);
    ASSERT_NE(b->mesh, nullptr);
    EXPECT_TRUE(b->mesh->GroupSet().OwnEnabled(1));
    const D3DXVECTOR3 middle(demodata::kBm0034At[0] + demodata::kBm0034Bones[1][0], demodata::kBm0034SlabMiddle,
                             demodata::kBm0034At[2] + demodata::kBm0034Bones[1][2]);
    const int whole = PixelsAround(Presented(), middle, kAround, IsSlabPixel);
    int frame = kWholeFrame + 1;
    for (; frame < kBrokenFrameLimit && b->IsBroken(1) == 0; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    ASSERT_EQ(b->IsBroken(1), 1) << "part 1 not broken by frame " << kBrokenFrameLimit;
    ASSERT_TRUE(PlayTo(1, frame + 2));
    const int broken = PixelsAround(Presented(), middle, kAround, IsSlabPixel);
    std::printf("bm0034 part 1's magenta pixels round its middle: whole %d, broken %d (frame %d)\n", whole, broken,
                frame);
    EXPECT_GE(whole, ScaledCount(kMinSlabPixels));
    EXPECT_LE(broken, whole / 10);
    EXPECT_FALSE(b->mesh->GroupSet().OwnEnabled(1)) << "part 1's faces still collide";
    EXPECT_TRUE(b->mesh->GroupSet().OwnEnabled(3)) << "part 3's faces stopped colliding with part 1's";
    EXPECT_EQ(b->IsBroken(3), 0);
}

} // namespace bm0034_gl
