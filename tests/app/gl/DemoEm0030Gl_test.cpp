// The crawlers' room on GL: with only their set armed, the em0030 that
// starts at the wall's foot (type 5) has climbed the wall onto the ceiling
// strip and hangs under it, and its violet shows round its bone 0 in the
// picture.

#include "DemoGameGl.h"

#include "demodata/DemoEm0030.h"
#include "enemy/em0030.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0030_gl {

using demodata::cPicture;

constexpr int kMadeFrame = 60;
// The patch round the bone and the violet pixels it must hold, at 1280 x 720.
constexpr int kAround = 30;
constexpr int kMinCrawlerPixels = 30;
constexpr int kWallType = 5;

// The crawler's violet, lit or shaded: red and blue well over green.
bool IsCrawlerPixel(int r, int g, int b)
{
    return b > 40 && b > 2 * g && r > g + g / 2;
}

// A quarter of the design frame: the test reads a patch of the crawler's colour.
class DemoEm0030Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0030Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0030* Crawler(int type)
    {
        for (int i = 0; i < 8; ++i) {
            auto* e = dynamic_cast<em0030*>(ObjManager::FindByIdIndex(em0030::kId, i));
            if (e != nullptr && e->variant == type)
                return e;
        }
        return nullptr;
    }
};

TEST_F(DemoEm0030Gl, TheWallCrawlerHangsFromTheCeilingAndItsVioletShowsAtItsBoneZero)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0030SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kMadeFrame));
    em0030* crawler = Crawler(kWallType);
    ASSERT_NE(crawler, nullptr);
    const cModelNode* bone = crawler->GetBone(0);
    ASSERT_NE(bone, nullptr);
    EXPECT_LT(crawler->RotationMatrix()._22, -0.9f) << "its up axis points down from the ceiling";
    const D3DXVECTOR3 at(bone->world._41, bone->world._42, bone->world._43);
    EXPECT_GT(at.x, demodata::kEm0030WallLeftX);
    EXPECT_LT(at.x, demodata::kEm0030WallRightX);
    EXPECT_GT(at.z, demodata::kEm0030CeilingNearZ);
    EXPECT_LT(at.z, demodata::kEm0030WallZ);
    EXPECT_LT(at.y, demodata::kEm0030CeilingY);
    const cPicture picture = Presented();
    float x = 0, y = 0;
    ASSERT_TRUE(Project(picture, at, &x, &y));
    const int n = PixelsAround(picture, at, kAround, IsCrawlerPixel);
    std::printf("crawler bone 0 at (%.2f, %.2f, %.2f), pixel (%.0f, %.0f) of %dx%d: %d violet pixels\n",
                static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z),
                static_cast<double>(x), static_cast<double>(y), picture.width, picture.height, n);
    EXPECT_GE(n, ScaledCount(kMinCrawlerPixels));
}

} // namespace em0030_gl
