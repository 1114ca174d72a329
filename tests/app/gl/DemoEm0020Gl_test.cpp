// The serpent's room on GL: with only its set armed, the em0020 of
// placement 0 flies 15 units ahead of the player's start, and its teal
// shows round its bone 3 (the chest) in the picture.

#include "DemoGameGl.h"

#include "demodata/DemoEm0020.h"
#include "enemy/em0020.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0020_gl {

using demodata::cPicture;

constexpr int kMadeFrame = 60;
// The patch round the bone and the teal pixels it must hold, at 1280 x 720.
constexpr int kAround = 30;
constexpr int kMinSerpentPixels = 30;
constexpr int kChestBone = 3;

// The serpent's teal, lit or shaded: green and blue well over red.
bool IsSerpentPixel(int r, int g, int b)
{
    return g > 40 && b > 30 && g > 2 * r && b > 2 * r;
}

// A quarter of the design frame: the test reads a patch of the serpent's colour.
class DemoEm0020Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0020Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
};

TEST_F(DemoEm0020Gl, TheSerpentsTealShowsAtItsChestAheadOfThePlayer)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0020SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kMadeFrame));
    // The one of placement 0 (the room's other one sits on its perch).
    em0020* serpent = nullptr;
    for (int i = 0; i < 4 && serpent == nullptr; ++i) {
        auto* e = dynamic_cast<em0020*>(ObjManager::FindByIdIndex(em0020::kId, i));
        if (e != nullptr && e->placement == 0)
            serpent = e;
    }
    ASSERT_NE(serpent, nullptr);
    const cModelNode* bone = serpent->GetBone(kChestBone);
    ASSERT_NE(bone, nullptr);
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    EXPECT_GT(at.z, demodata::kEm0020At[2] - 5.0f);
    EXPECT_GT(at.y, 1.0f) << "its body flies over the floor";
    const cPicture picture = Presented();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(picture, at, &x, &y));
    const int n = PixelsAround(picture, at, kAround, IsSerpentPixel);
    std::printf("serpent bone 3 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f) of %dx%d: %d teal pixels\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(x), static_cast<double>(y), picture.width, picture.height, n);
    EXPECT_GE(n, ScaledCount(kMinSerpentPixels));
}

} // namespace em0020_gl
