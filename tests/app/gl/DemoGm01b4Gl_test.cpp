// The breakable wall gm01b4 of the breakables' room on GL, set in view: its
// intact bricks fill the wall's upper part in its purple; broken, its
// pieces lie low (and are drawn) and the upper part shows the room behind.

#include "DemoGameGl.h"

#include "demodata/DemoBreakables.h"
#include "gimmick/gm01/gm01b4.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace gm01b4_gl {

using demodata::cPicture;

// Before the scripted pad's first strike; a few frames later each shot.
constexpr int kInView = 10, kIntactFrame = 14, kBrokenFrame = 18;
constexpr int kAround = 6;
constexpr int kMinWallPixels = 40;
// The point sampled: above the broken pieces, within the top bricks.
constexpr float kSampleHeight = 2.0f;
// Where the pieces lie: lower and in front (a wider square round it).
constexpr float kPiecesHeight = 0.6f, kPiecesAhead = 0.4f;
constexpr int kPiecesAround = 40;

// The wall's purple, lit or in shade: red and blue each well over green.
bool IsWallPixel(int r, int g, int b)
{
    return r > 24 && b > 24 && 4 * r > 7 * g && 4 * b > 7 * g;
}

class DemoGm01b4Gl : public demo_gl::DemoGameGl {
protected:
    DemoGm01b4Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoGm01b4Gl, IntactItsBricksFillTheWallBrokenTheRoomShowsAboveItsPieces)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kBreakablesSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kInView));
    auto* wall = dynamic_cast<gm01b4*>(ObjManager::FindByIdIndex(demodata::kDemoGm01b4, 0));
    ASSERT_NE(wall, nullptr);
    const float* at = demodata::kGm01b4ShownAt;
    wall->Position() = D3DXVECTOR4(at[0], at[1], at[2], 1.0f);
    wall->UpdateMatrices();
    ASSERT_TRUE(PlayTo(1, kIntactFrame));
    const D3DXVECTOR3 top(at[0], at[1] + kSampleHeight, at[2]);
    const cPicture intact = Presented();
    const int intactPixels = PixelsAround(intact, top, kAround, IsWallPixel);
    // The broken set, as the breaking strike shows it (the strikes are the
    // run test's).
    wall->SetBroken();
    wall->ShowBroken();
    ASSERT_TRUE(PlayTo(1, kBrokenFrame));
    const cPicture broken = Presented();
    const int brokenPixels = PixelsAround(broken, top, kAround, IsWallPixel);
    const D3DXVECTOR3 pieces(at[0], at[1] + kPiecesHeight, at[2] + kPiecesAhead);
    const int piecePixels = PixelsAround(broken, pieces, kPiecesAround, IsWallPixel);
    std::printf("wall pixels of %dx%d round its top: intact %d, broken %d; round its pieces %d\n", intact.width,
                intact.height, intactPixels, brokenPixels, piecePixels);
    EXPECT_GE(intactPixels, ScaledCount(kMinWallPixels));
    EXPECT_LE(brokenPixels, intactPixels / 10);
    EXPECT_GE(piecePixels, ScaledCount(kMinWallPixels)) << "the pieces are drawn";
}

} // namespace gm01b4_gl
