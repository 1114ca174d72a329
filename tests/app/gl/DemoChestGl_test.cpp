// The chests' room on GL: the chest to the side of the player's start,
// shut, shows the room above its back edge; opened, its lid stands up
// there in the chest's gold and its lock is gone. The triggered scenery
// beside it shows its cap over its post, in the same run.

#include "DemoGameGl.h"

#include "demodata/DemoChests.h"
#include "gimmick/base/gm0340.h"
#include "gimmick/gm00/gm0090.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace chest_gl {

using demodata::cPicture;

// Before the scripted pad's first strike, and some frames after the
// breaking strike (the lid swings over 7).
constexpr int kShutFrame = 20, kOpenFrame = 34;
constexpr int kAround = 6;
constexpr int kMinGoldPixels = 40;

// The chest's gold, lit or in shade: red over green well over blue.
bool IsChestPixel(int r, int g, int b)
{
    return r > 24 && 4 * r > 5 * g && 2 * g > 5 * b;
}

// The scenery's grey-blue: blue over red, red and green alike.
bool IsSceneryPixel(int r, int g, int b)
{
    return b > 24 && 8 * b > 9 * r && 8 * r < 9 * g + 8 && 8 * g < 9 * r + 8;
}

class DemoChestGl : public demo_gl::DemoGameGl {
protected:
    DemoChestGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoChestGl, ShutTheRoomShowsAboveItsBackAndOpenedItsLidStandsThereItsLockGoneBesideTheSceneryCap)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kChestSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kShutFrame));
    gm0090* chest = nullptr;
    for (int i = 0; i < 2 && chest == nullptr; ++i) {
        auto* o = dynamic_cast<gm0090*>(ObjManager::FindByIdIndex(demodata::kChestId, i));
        if (o != nullptr && o->Position().x == demodata::kChestSide[0] && o->Position().z == demodata::kChestSide[2])
            chest = o;
    }
    ASSERT_NE(chest, nullptr);
    EXPECT_EQ(chest->action, gm0090::kActionShut);
    // Where the opened lid stands: above the back edge, half its depth up.
    const D3DXVECTOR3 local(0.0f, demodata::kChestTop + demodata::kChestHalfZ,
                            -demodata::kChestHalfZ - demodata::kChestLid * 0.5f);
    D3DXVECTOR3 raised;
    D3DXVec3TransformCoord(&raised, &local, &chest->Root().world);
    const cPicture shut = Presented();
    const int shutGold = PixelsAround(shut, raised, kAround, IsChestPixel);
    const D3DXVECTOR3 bodyLocal(0.0f, demodata::kChestTop * 0.5f, 0.0f);
    D3DXVECTOR3 body;
    D3DXVec3TransformCoord(&body, &bodyLocal, &chest->Root().world);
    const int bodyGold = PixelsAround(shut, body, kAround, IsChestPixel);
    // The scenery gm0340 beside the chest (variant 27): its triggered set,
    // the cap "gm0340_VOFF", stands over its post (hidden below, the room
    // shows there).
    auto* scenery = dynamic_cast<gm0340*>(ObjManager::FindByIdIndex(demodata::kSceneryId, 0));
    ASSERT_NE(scenery, nullptr);
    EXPECT_EQ(scenery->shown, 1);
    const D3DXVECTOR3 capLocal(0.0f, demodata::kSceneryCapY, 0.0f);
    D3DXVECTOR3 cap;
    D3DXVec3TransformCoord(&cap, &capLocal, &scenery->Root().world);
    const int capShown = PixelsAround(shut, cap, kAround, IsSceneryPixel);
    scenery->HideMeshesByName("_VOFF");
    // The opening as the breaking strike starts it (the strikes themselves
    // are the run test's).
    chest->SetAction(cObj::kModeNormal, gm0090::kActionOpening, 0, 0);
    ASSERT_TRUE(PlayTo(1, kOpenFrame));
    EXPECT_EQ(chest->IsOpened(), 1);
    const cModelMesh* lock = chest->FindMesh("gm0090_BREAK");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->GetFlags() & cModelMesh::kShown, 0u);
    const cPicture open = Presented();
    const int openGold = PixelsAround(open, raised, kAround, IsChestPixel);
    const int capHidden = PixelsAround(open, cap, kAround, IsSceneryPixel);
    std::printf("gold pixels of %dx%d: the body %d; above its back shut %d, open %d; the scenery's cap shown %d, "
                "hidden %d\n",
                shut.width, shut.height, bodyGold, shutGold, openGold, capShown, capHidden);
    EXPECT_GE(bodyGold, ScaledCount(kMinGoldPixels));
    EXPECT_GE(shutGold, 0);
    EXPECT_GE(openGold, ScaledCount(kMinGoldPixels));
    EXPECT_LE(shutGold, openGold / 10);
    EXPECT_GE(capShown, ScaledCount(kMinGoldPixels));
    EXPECT_LE(capHidden, capShown / 10);
}

} // namespace chest_gl
