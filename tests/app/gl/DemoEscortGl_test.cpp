// The escort room on GL: the companion stands ahead of the player on the
// floor, and her orange shows round her bone 0 in the picture.

#include "DemoGameGl.h"

#include "demodata/DemoEscort.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "player/side/pl0045/pl0045.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace escort_gl {

using demodata::cPicture;

// Before the scripted pad moves the player.
constexpr int kStandingFrame = 20;
// The patch round the bone and the orange pixels it must hold, at 1280 x 720.
constexpr int kAround = 30;
constexpr int kMinOrangePixels = 30;

// Her orange, lit or shaded: red well over green, green well over blue.
bool IsEscortPixel(int r, int g, int b)
{
    return r > 60 && r > g + g / 3 && g > 2 * b;
}

// A quarter of the design frame: the test reads a patch of her colour.
class DemoEscortGl : public demo_gl::DemoGameGl {
protected:
    DemoEscortGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoEscortGl, TheCompanionsOrangeShowsAtHerBoneZeroAheadOfThePlayer)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEscortSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kStandingFrame));
    auto* companion = dynamic_cast<pl0045*>(ObjManager::FindByIdIndex(pl0045::kId, 0));
    ASSERT_NE(companion, nullptr);
    const cModelNode* bone = companion->GetBone(0);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    EXPECT_NEAR(companion->Position().z, demodata::kEscortAhead, 1.5f) << "near where the room placed her";
    EXPECT_EQ(companion->groundFlag, 1u) << "on the floor";
    const cPicture picture = Presented();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(picture, at, &x, &y));
    const int n = PixelsAround(picture, at, kAround, IsEscortPixel);
    std::printf("companion bone 0 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f) of %dx%d: %d orange pixels\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(x), static_cast<double>(y), picture.width, picture.height, n);
    EXPECT_GE(n, ScaledCount(kMinOrangePixels));
}

} // namespace escort_gl
