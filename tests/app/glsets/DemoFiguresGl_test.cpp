// The model viewer on GL standing the soldier's figure (view 0x500, the
// figures settings) and the ring's (view 0x518, its own settings): the
// screen box round the figure's bones holds a good count of pixels that
// the same view shows otherwise once the view is stopped (the figure gone,
// its packs released two purges on), and the figure ran no action
// meanwhile.

#include "app/gl/DemoGameGl.h"

#include "app/AppMainLoop.h"
#include "demodata/DemoViewer.h"
#include "event/figure/EventViewPlayer.h"
#include "enemy/figure/id0500.h"
#include "enemy/figure/id0518.h"
#include "model/node/cModelNode.h"

#include <cstdio>
#include <cstdlib>

namespace figures_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kPassLimit = 600;
// Passes after the figure stands, for its pose and the camera to settle.
constexpr int kSettlePasses = 40;
constexpr int kChannelStep = 24;
constexpr int kMinFigurePixels = 400;

class DemoFiguresGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle read: a quarter frame.
    DemoFiguresGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    bool Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            if (AppMainLoopPass() == 0)
                return false;
        return true;
    }
    // The screen box round the figure's bones.
    static cPixelRect FigureBox(const cPicture& p, cModel& model)
    {
        cScreenBounds b;
        constexpr float r = 0.3f;
        for (int i = 0; i < model.GetBoneCount(); ++i)
            if (const cModelNode* bone = model.GetBoneAt(i))
                b.AddBox(p, D3DXVECTOR3(-r, -r, -r), D3DXVECTOR3(r, r, r), bone->world);
        return b.Rect();
    }
    // The pixels of the rectangle that differ between the two pictures.
    static int Differing(const cPicture& a, const cPicture& b, const cPixelRect& r)
    {
        int n = 0;
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, a.height); ++y)
            for (int x = std::max(r.x0, 0); x < std::min(r.x1, a.width); ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(a.width) +
                                      static_cast<std::size_t>(x);
                for (int shift : {0, 8, 16})
                    if (std::abs(static_cast<int>((a.pixels[i] >> shift) & 0xFF) -
                                 static_cast<int>((b.pixels[i] >> shift) & 0xFF)) > kChannelStep) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    // Starts the viewer with SETTINGS, waits for the view's figure of class
    // FIGURE and reads it as the file's head says.
    template <class Figure>
    void StandsAndLeaves(const char* settings, std::uint32_t objId, int view)
    {
        Start(demodata::DemoGameFilesOnce(), settings);
        if (IsSkipped() || HasFatalFailure())
            return;
        Figure* figure = nullptr;
        for (int pass = 0; pass < kPassLimit && figure == nullptr; ++pass) {
            ASSERT_NE(AppMainLoopPass(), 0);
            figure = dynamic_cast<Figure*>(EventViewPlayer::GetObject(0));
        }
        ASSERT_NE(figure, nullptr) << "no figure of view 0x" << std::hex << view << " in " << std::dec
                                   << kPassLimit << " passes";
        EXPECT_EQ(figure->objId, objId);
        const std::int32_t standing = figure->action;
        ASSERT_TRUE(Passes(kSettlePasses));
        const cPicture with = Presented();
        const cPixelRect box = FigureBox(with, *figure);
        const std::int32_t action = figure->action;
        EventViewPlayer::Stop();
        ASSERT_TRUE(Passes(3));
        const cPicture without = Presented();
        const int differing = Differing(with, without, box);
        std::printf("view 0x%x: figure box %d,%d-%d,%d: %d pixels differ without it\n", view, box.x0, box.y0,
                    box.x1, box.y1, differing);
        EXPECT_GT(box.x1, box.x0);
        EXPECT_GE(differing, ScaledCount(kMinFigurePixels));
        EXPECT_EQ(action, standing) << "the figure ran no action";
    }
};

TEST_F(DemoFiguresGl, TheSoldiersFigureStandsInTheViewAndLeavesItEmptyWhenGone)
{
    StandsAndLeaves<id0500>(demodata::kFiguresSettingsName, 0xa0500u, demodata::kFiguresFirstView);
}

// Only its core mesh is drawn: the box round its bones still shows it.
TEST_F(DemoFiguresGl, TheRingsFigureStandsInTheViewAndLeavesItEmptyWhenGone)
{
    StandsAndLeaves<id0518>(demodata::kFiguresRingSettingsName, id0518::kFigureId, demodata::kFiguresRingView);
}

} // namespace figures_gl
