// The sliding door's room on GL: shut, the blue of leaf B shows ahead of
// the player, to its left (from the start the player itself stands before
// leaf A in the camera's view); slid open, the doorway there shows through.

#include "DemoGameGl.h"

#include "demodata/DemoDoorPot.h"
#include "gimmick/gm05/gm0582.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace door_pot_gl {

using demodata::cPicture;

// Before the scripted pad moves the player, and a few frames after the
// leaves are slid open (the player is out of reach: the door starts
// closing, a few thousandths a frame at first).
constexpr int kShutFrame = 20, kOpenFrame = 24;
constexpr int kAround = 12;
constexpr int kMinLeafPixels = 120;

// The leaves' blue, lit or in shade: blue well over green and red.
bool IsLeafPixel(int r, int g, int b)
{
    return b > 24 && 3 * b > 4 * g && 3 * b > 5 * r;
}

class DemoDoorPotGl : public demo_gl::DemoGameGl {
protected:
    DemoDoorPotGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoDoorPotGl, ShutLeafBShowsAheadAndSlidOpenTheDoorwayShowsThrough)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kDoorPotSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kShutFrame));
    auto* door = dynamic_cast<gm0582*>(ObjManager::FindByIdIndex(demodata::kDoorId, 0));
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->LeafA, nullptr);
    ASSERT_NE(door->LeafB, nullptr);
    EXPECT_EQ(door->action, gm0582::kClosed);
    // Leaf B's outer half, up from its middle.
    const D3DXVECTOR3 local(-0.8f * demodata::kLeafWidth, demodata::kLeafHeight * 0.75f, 0.0f);
    D3DXVECTOR3 patch;
    D3DXVec3TransformCoord(&patch, &local, &door->Root().world);
    const cPicture shut = Presented();
    const int shutPixels = PixelsAround(shut, patch, kAround, IsLeafPixel);
    // Slid open as the door leaves them at the end of its opening.
    door->LeafA->translation.x = door->leafABase + gm0582::kOpenX;
    door->LeafB->translation.x = door->leafBBase - gm0582::kOpenX;
    door->slide = gm0582::kOpenX;
    door->SetAction(cObj::kModeNormal, gm0582::kOpen, 0, 0);
    ASSERT_TRUE(PlayTo(1, kOpenFrame));
    EXPECT_GT(door->LeafAX(), gm0582::kOpenX - 0.1f);
    const cPicture open = Presented();
    const int openPixels = PixelsAround(open, patch, kAround, IsLeafPixel);
    std::printf("leaf B's blue pixels of %dx%d: shut %d, open %d\n", shut.width, shut.height, shutPixels, openPixels);
    EXPECT_GE(shutPixels, ScaledCount(kMinLeafPixels));
    EXPECT_LE(openPixels, shutPixels / 10);
}

} // namespace door_pot_gl
