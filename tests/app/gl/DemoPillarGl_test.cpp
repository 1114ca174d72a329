// The breakables' room of gm00c0 on GL: the pillar gm0050 beside the start
// stands in its colour above its stump height; broken, its upper piece
// gm0051 falls away (forward, its placement's first direction) and lies, so
// the room shows there.

#include "DemoGameGl.h"

#include "demodata/DemoGm00c0.h"
#include "gimmick/gm00/gm0050.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace pillar_gl {

using demodata::cPicture;

// Before the scripted pad's strikes reach half its hit points, and after
// the piece's fall motion (30 frames) has ended.
constexpr int kStandingFrame = 20, kFallenFrame = 70;
constexpr int kAround = 5;
constexpr int kMinPillarPixels = 60;

bool IsPillarPixel(int r, int g, int b)
{
    return r > 24 && r > 2 * g && b > 2 * g;
}

class DemoPillarGl : public demo_gl::DemoGameGl {
protected:
    DemoPillarGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoPillarGl, StandingItShowsAboveItsStumpAndBrokenItsPieceFallsAway)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kGm00c0SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kStandingFrame));
    auto* pillar = dynamic_cast<gm0050*>(ObjManager::FindByIdIndex(demodata::kGm0050Id, 0));
    ASSERT_NE(pillar, nullptr);
    ASSERT_EQ(pillar->action, gm0050::kActionIntact);
    // Near the top of the part that falls (its middle is behind the player
    // from the camera), and the stump.
    const D3DXVECTOR3 topLocal(0.0f, demodata::kGm0050Height - 0.5f, 0.0f);
    const D3DXVECTOR3 stumpLocal(0.0f, 0.5f * demodata::kGm0050Stump, 0.0f);
    D3DXVECTOR3 high, stump;
    D3DXVec3TransformCoord(&high, &topLocal, &pillar->Root().world);
    D3DXVec3TransformCoord(&stump, &stumpLocal, &pillar->Root().world);
    const cPicture standing = Presented();
    const int before = PixelsAround(standing, high, kAround, IsPillarPixel);
    const int stumpBefore = PixelsAround(standing, stump, kAround, IsPillarPixel);
    // The break as the last strike starts it, falling forward (the strikes
    // and the direction of their hits are the run test's).
    pillar->variant = 1;
    pillar->SetAction(cObj::kModeNormal, gm0050::kActionBroken, 0, 0);
    ASSERT_TRUE(PlayTo(1, kFallenFrame));
    EXPECT_EQ(pillar->piecesMade, 1);
    auto* piece = dynamic_cast<gm0051*>(pillar->piece.Get());
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->fallMotion, 0);
    EXPECT_EQ(piece->step, 2) << "it lies";
    const cPicture fallen = Presented();
    const int after = PixelsAround(fallen, high, kAround, IsPillarPixel);
    const int stumpAfter = PixelsAround(fallen, stump, kAround, IsPillarPixel);
    std::printf("pillar pixels of %dx%d near its top: standing %d, fallen %d; at the stump %d, %d\n", standing.width,
                standing.height, before, after, stumpBefore, stumpAfter);
    EXPECT_GE(before, ScaledCount(kMinPillarPixels));
    EXPECT_LE(after, before / 10);
    EXPECT_GE(stumpBefore, ScaledCount(kMinPillarPixels));
    EXPECT_GE(stumpAfter, ScaledCount(kMinPillarPixels)) << "the stump stands";
}

} // namespace pillar_gl
