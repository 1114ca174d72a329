// The model viewer on GL standing the soldier's figure (view 0x500, the
// figures settings) and the ring's (view 0x518, its own settings): the
// screen box round the figure's bones holds a good count of pixels that
// the same view shows otherwise once the view is stopped (the figure gone,
// its packs released two purges on), and the figure ran no action
// meanwhile.

#include "app/glsets/FigureViewGl.h"

#include "demodata/DemoViewer.h"
#include "enemy/figure/id0500.h"
#include "enemy/figure/id0518.h"

#include <cstdio>

namespace figures_gl {

using demodata::cPicture;
using demodata::cPixelRect;
using namespace figure_view_gl;

constexpr int kMinFigurePixels = 400;

class DemoFiguresGl : public cFigureViewGl {
protected:
    // Starts the viewer with SETTINGS, waits for the view's figure of class
    // FIGURE and reads it as the file's head says.
    template <class Figure>
    void StandsAndLeaves(const char* settings, std::uint32_t objId, int view)
    {
        Figure* figure = WaitForFigure<Figure>(settings);
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_NE(figure, nullptr) << "no figure of view 0x" << std::hex << view << " in " << std::dec
                                   << kPassLimit << " passes";
        EXPECT_EQ(figure->objId, objId);
        const std::int32_t standing = figure->action;
        ASSERT_TRUE(Passes(kSettlePasses));
        const cPicture with = Presented();
        const cPixelRect box = BonesBox(with, *figure);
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
