// The em0090's room on GL: with only its set armed, the ring made 14 units
// from the player is lit brighter round its core once its stagger gauge
// fills (its segments glow toward four times their red) than before.

#include "DemoGameGl.h"

#include "demodata/DemoEm0090.h"
#include "enemy/em0090.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"

#include <algorithm>
#include <cstdio>

// Named: the unity build joins the GL tests' files.
namespace em0090_gl {

using demodata::cPicture;

// The patch round the core at 1280 x 720, the frames to wait for the ring
// and for the glow to rise (0.1 a frame), and the gain asked for.
constexpr int kAround = 60;
constexpr int kFrameLimit = 300;
constexpr int kGlowFrames = 14;
constexpr double kBrighter = 1.15;

class DemoEm0090Gl : public demo_gl::DemoGameGl {
protected:
    DemoEm0090Gl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}
    static em0090* Ring() { return dynamic_cast<em0090*>(ObjManager::FindByIdIndex(em0090::kId, 0)); }
    static D3DXVECTOR3 Core(em0090& e)
    {
        const cModelNode* bone = e.GetBone(em0090::kCoreBone);
        return bone != nullptr ? D3DXVECTOR3(bone->world._41, bone->world._42, bone->world._43)
                               : D3DXVECTOR3(e.Position().x, e.Position().y, e.Position().z);
    }
    // The red sum of the pixels round the point; -1 when it is behind the
    // view.
    double RedAround(const D3DXVECTOR3& at)
    {
        const cPicture picture = Presented();
        float x = 0, y = 0;
        if (!Project(picture, at, &x, &y))
            return -1.0;
        const int around = Scaled(kAround);
        double sum = 0.0;
        for (int py = std::max(0, static_cast<int>(y) - around);
             py < std::min(picture.height, static_cast<int>(y) + around + 1); ++py)
            for (int px = std::max(0, static_cast<int>(x) - around);
                 px < std::min(picture.width, static_cast<int>(x) + around + 1); ++px)
                sum += static_cast<double>((picture.pixels[static_cast<std::size_t>(py) *
                                                               static_cast<std::size_t>(picture.width) +
                                                           static_cast<std::size_t>(px)] >>
                                            16) &
                                           0xFF);
        return sum;
    }
};

TEST_F(DemoEm0090Gl, TheRingGlowsBrighterOnceItsGaugeFills)
{
    Start(demodata::DemoGameFilesOnce(), demodata::kEm0090SettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    int frame = 1;
    em0090* e = nullptr;
    for (; frame < kFrameLimit && e == nullptr; ++frame) {
        ASSERT_TRUE(PlayTo(1, frame));
        e = Ring();
    }
    ASSERT_NE(e, nullptr) << "no em0090 by frame " << frame;
    for (const int until = frame + 3; frame < until; ++frame)
        ASSERT_TRUE(PlayTo(1, frame));
    const double before = RedAround(Core(*e));
    // A gauge one point short of full: every mesh but the last lights.
    e->staggerGauge = em0090::kGaugeFull - 1;
    for (const int until = frame + kGlowFrames; frame < until; ++frame) {
        e->gaugeHoldTimer = 60.0f;
        ASSERT_TRUE(PlayTo(1, frame));
    }
    const double after = RedAround(Core(*e));
    std::printf("em0090 red round its core: %.0f before the gauge, %.0f with it full\n", before, after);
    ASSERT_GT(before, 0.0) << "the ring in the view";
    EXPECT_GT(after, before * kBrighter);
}

} // namespace em0090_gl
