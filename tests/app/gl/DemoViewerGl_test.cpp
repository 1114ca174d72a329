// The model viewer of the demo on GL: room 0xa80 with its viewer settings
// stands the trophy statue of view 0 lit by the view's point light. Before
// the zoom, the statue's root projects into the picture and its bounds show
// the costume's checks lit (the checks' red at 48 or more) where the same
// run with the statue's and the stand's packs emptied shows none.

#include "DemoGameGl.h"

#include "demodata/DemoViewer.h"
#include "event/figure/EventViewPlayer.h"
#include "fixtures/DatWriter.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>

namespace {

using demodata::cPicture;
using demodata::cPixelRect;

// Well after the decide (the figure stands) and before the zoom.
constexpr int kStatueFrame = demodata::kViewerZoomFrom - 20;
static_assert(kStatueFrame > demodata::kViewerDecideAt + 60);

struct cStatueReading {
    cPicture picture;
    cPixelRect rect;
    bool stood = false;
};

class DemoViewerGl : public demo_gl::DemoGameGl {
protected:
    // A figure's rectangle or a floor's colour read: a quarter frame.
    DemoViewerGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    // The frame before the zoom; `rect` (the statue's bounds) is read from
    // the figure when one stands, else kept as given.
    cStatueReading Read(bool withModels, const cPixelRect& rect)
    {
        cStatueReading r;
        r.rect = rect;
        const std::set<std::string> packs = {"data/id/id1200.dat", "data/ef/ef0000.dat"};
        std::vector<demodata::cGameFile> files = demodata::DemoGameFilesOnce();
        if (!withModels)
            for (demodata::cGameFile& f : files)
                if (packs.count(f.path) != 0)
                    f.bytes = fixtures::BuildDat({});
        Start(files, demodata::kViewerSettingsName);
        if (IsSkipped() || HasFatalFailure())
            return r;
        EXPECT_TRUE(PlayTo(1, kStatueFrame)) << "after " << passes_ << " passes: scene " << scene_ << ", frame "
                                             << played_;
        r.picture = Presented();
        if (cObj* statue = EventViewPlayer::GetObject(0); statue != nullptr && r.picture.width != 0) {
            const D3DXVECTOR4& at = statue->Position();
            float x = 0, y = 0;
            r.stood = Project(r.picture, D3DXVECTOR3(at.x, at.y, at.z), &x, &y) && x >= 0 && y >= 0 &&
                      x < static_cast<float>(r.picture.width) && y < static_cast<float>(r.picture.height);
            // Bounds corners near the camera project far out: clipped.
            const cPixelRect b = ModelRect(r.picture, *statue);
            r.rect = {std::max(b.x0, 0), std::max(b.y0, 0), std::min(b.x1, r.picture.width),
                      std::min(b.y1, r.picture.height)};
        }
        Stop();
        return r;
    }
};

TEST_F(DemoViewerGl, TheStatueStandsLitWhereTheRunWithoutItsModelsShowsNone)
{
    const cStatueReading with = Read(true, {});
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(with.stood) << "no figure stands in the picture at frame " << kStatueFrame;
    ASSERT_GT(with.picture.width, 0);
    const cPixelRect& rect = with.rect;
    ASSERT_LT(rect.x0, rect.x1);
    ASSERT_LT(rect.y0, rect.y1);

    const cStatueReading without = Read(false, rect);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_GT(without.picture.width, 0);

    const int shown = demodata::CostumeTexels(with.picture, rect);
    const int bare = demodata::CostumeTexels(without.picture, rect);
    const demodata::cRgb colour = demodata::MeanColour(with.picture, rect);
    std::printf("statue at %d,%d - %d,%d: %d costume texels (%d without its models); mean %s\n", rect.x0, rect.y0,
                rect.x1, rect.y1, shown, bare, demodata::Describe(colour).c_str());
    EXPECT_GE(shown, ScaledCount(demodata::kMinCostumeTexels));
    EXPECT_EQ(bare, 0);
}

} // namespace
