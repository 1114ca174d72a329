// The first gimmick ids of the tour area on GL: as the walk passes, gm0009's
// yellow box is lifted by its motion and shows, the plain gm0030's blue box
// and gm0006's cyan one stand where they were placed, the test object gm0000
// circles the origin at its placed distance and the switched-off gm0001 and
// gm0007 are made but not drawn; 30 units past it gm0009 is gone.

#include "DemoGameGl.h"

#include "demodata/DemoFirstGimmicks.h"
#include "gimmick/gm00/gm0000.h"
#include "gimmick/gm00/gm0009.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <cmath>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace first_gimmicks_gl {

// The walk comes within 9 units of gm0009 at frame 4 of play; by frame 12
// its motion has lifted it a unit.
constexpr int kPassFrame = 12;
// 30 units past it from frame 63, still inside room 0x18b.
constexpr int kGoneFrame = 70;
constexpr int kAround = 10;
constexpr int kMinBoxPixels = 30;

D3DXVECTOR3 Bone0(cObj& o)
{
    cModelNode* bone = o.GetBone(0);
    return bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43) : D3DXVECTOR3(0, -100, 0);
}

// The colour's strongest channels well over its weakest.
bool IsYellow(int r, int g, int b) { return r > 24 && g > 24 && r > 2 * b && g > 2 * b; }
bool IsBlue(int r, int g, int b) { return b > 24 && b > 2 * r && b > g + 8; }
bool IsCyan(int r, int g, int b) { return g > 24 && b > 24 && g > 2 * r && b > 2 * r; }
bool IsMagenta(int r, int g, int b) { return r > 24 && b > 24 && r > 2 * g && b > 2 * g; }

template <typename Kind>
int WholePicturePixels(const demodata::cPicture& p, Kind&& kind)
{
    int n = 0;
    for (std::uint32_t px : p.pixels)
        n += kind(static_cast<int>((px >> 16) & 0xff), static_cast<int>((px >> 8) & 0xff), static_cast<int>(px & 0xff)) ? 1 : 0;
    return n;
}

class DemoFirstGimmicksGl : public demo_gl::DemoGameGl {
protected:
    DemoFirstGimmicksGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    template <typename Kind>
    int BoxPixels(const demodata::cPicture& picture, const D3DXVECTOR3& at, const char* what, Kind&& kind) const
    {
        const int n = PixelsAround(picture, at, kAround, kind);
        std::printf("%s at %.2f %.2f %.2f: %d pixels of its colour round it in %dx%d\n", what,
                    static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z), n,
                    picture.width, picture.height);
        return n;
    }
};

TEST_F(DemoFirstGimmicksGl, TheWalkLiftsTheNearBoxPassesTheSetPiecesAndLeavesTheBoxBehindGone)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kFirstGimmicksSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(PlayTo(1, kPassFrame));
    auto* box = dynamic_cast<gm0009*>(ObjManager::FindByIdIndex(demodata::kGm0009DemoId, 0));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->triggered, 1u);
    const D3DXVECTOR3 lifted = Bone0(*box);
    EXPECT_GT(lifted.y - box->Position().y, 0.5f) << "motion 000 lifts the box";
    cObj* plain = ObjManager::FindByIdIndex(demodata::kGm0030DemoId, 0);
    cObj* piece = ObjManager::FindByIdIndex(demodata::kGm0006DemoId, 0);
    auto* orbiter = dynamic_cast<gm0000*>(ObjManager::FindByIdIndex(demodata::kGm0000DemoId, 0));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(piece, nullptr);
    ASSERT_NE(orbiter, nullptr);
    const float placed = std::hypot(demodata::kGm0000At[0], demodata::kGm0000At[2]);
    EXPECT_NEAR(std::hypot(orbiter->Position().x, orbiter->Position().z), placed, 0.05f);
    EXPECT_GT(std::fabs(orbiter->Position().x - demodata::kGm0000At[0]) +
                  std::fabs(orbiter->Position().z - demodata::kGm0000At[2]),
              1.0f)
        << "it moved along its circle";
    for (std::uint32_t id : {demodata::kGm0001DemoId, demodata::kGm0007DemoId}) {
        cObj* off = ObjManager::FindByIdIndex(id, 0);
        ASSERT_NE(off, nullptr) << id;
        EXPECT_EQ(off->flags.load() & cObj::kFlagActive, 0u) << id;
    }
    const demodata::cPicture picture = Presented();
    EXPECT_GE(BoxPixels(picture, lifted, "gm0009", IsYellow), ScaledCount(kMinBoxPixels));
    EXPECT_GE(BoxPixels(picture, Bone0(*plain), "gm0030", IsBlue), ScaledCount(kMinBoxPixels));
    EXPECT_GE(BoxPixels(picture, Bone0(*piece), "gm0006", IsCyan), ScaledCount(kMinBoxPixels));
    // The circling box is drawn a frame or two behind where it now is: its
    // colour, which nothing else has, is counted over the whole picture.
    const int magenta = WholePicturePixels(picture, IsMagenta);
    std::printf("gm0000 at %.2f %.2f %.2f: %d pixels of its colour\n", static_cast<double>(orbiter->Position().x),
                static_cast<double>(orbiter->Position().y), static_cast<double>(orbiter->Position().z), magenta);
    EXPECT_GE(magenta, ScaledCount(kMinBoxPixels));

    ASSERT_TRUE(PlayTo(1, kGoneFrame));
    EXPECT_EQ(ObjManager::FindByIdIndex(demodata::kGm0009DemoId, 0), nullptr) << "retired 30 units behind";
    EXPECT_NE(ObjManager::FindByIdIndex(demodata::kGm0030DemoId, 0), nullptr);
}

} // namespace first_gimmicks_gl
