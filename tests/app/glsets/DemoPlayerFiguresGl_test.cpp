// The model viewer on GL standing the player-side figures: the dressed
// player figure in the second demo costume (view 0xf01, id0001) shows its
// four wp0030 pieces on bones 12, 18, 21 and 25: the screen box round those
// bones holds a good count of pixels that change once the pieces are
// hidden; the body form's figure (view 0x400) stands in the view.

#include "app/gl/DemoGameGl.h"

#include "app/AppMainLoop.h"
#include "demodata/DemoViewer.h"
#include "event/figure/EventViewPlayer.h"
#include "model/node/cModelNode.h"
#include "player/side/figures/PlayerFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace player_figures_gl {

using demodata::cPicture;
using demodata::cPixelRect;

constexpr int kPassLimit = 600;
constexpr int kSettlePasses = 40;
constexpr int kChannelStep = 24;
constexpr int kMinPiecePixels = 200;
constexpr int kMinBodyPixels = 200;

class DemoPlayerFiguresGl : public demo_gl::DemoGameGl {
protected:
    DemoPlayerFiguresGl() : DemoGameGl(demo_gl::kQuarterFrame) {}
    void SetUp() override {}

    bool Passes(int n)
    {
        for (int i = 0; i < n; ++i)
            if (AppMainLoopPass() == 0)
                return false;
        return true;
    }
    // The screen box round the bones of the figure's model.
    static void AddBones(cScreenBounds& b, const cPicture& p, cModel& model)
    {
        constexpr float r = 0.3f;
        for (int i = 0; i < model.GetBoneCount(); ++i)
            if (const cModelNode* bone = model.GetBoneAt(i))
                b.AddBox(p, D3DXVECTOR3(-r, -r, -r), D3DXVECTOR3(r, r, r), bone->world);
    }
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
    // Starts the viewer with SETTINGS and waits for the view's figure.
    template <class Figure>
    Figure* Stand(const char* settings)
    {
        Start(demodata::DemoGameFilesOnce(), settings);
        if (IsSkipped() || HasFatalFailure())
            return nullptr;
        Figure* figure = nullptr;
        for (int pass = 0; pass < kPassLimit && figure == nullptr; ++pass) {
            if (AppMainLoopPass() == 0)
                return nullptr;
            figure = dynamic_cast<Figure*>(EventViewPlayer::GetObject(0));
        }
        if (figure != nullptr && !Passes(kSettlePasses))
            return nullptr;
        return figure;
    }
};

TEST_F(DemoPlayerFiguresGl, TheOutfitFiguresFourPiecesShowOnItsBones)
{
    id0000* figure = Stand<id0000>(demodata::kOutfitFiguresSettingsName);
    if (IsSkipped())
        return;
    ASSERT_NE(figure, nullptr) << "no figure of view 0xf01 in " << kPassLimit << " passes";
    EXPECT_EQ(figure->objId, PlayerFigures::kFigureKind | 0x0001u);
    cGameObj* pieces[4] = {};
    for (int i = 0; i < 4; ++i) {
        pieces[i] = dynamic_cast<cGameObj*>(figure->children[id0000::kFirstPiece + i].Get());
        ASSERT_NE(pieces[i], nullptr) << "piece " << i;
        EXPECT_EQ(pieces[i]->attachBone, id0000::kPieceBones[i]);
    }
    const cPicture with = Presented();
    cScreenBounds bounds;
    for (cGameObj* p : pieces)
        AddBones(bounds, with, *p);
    const cPixelRect box = bounds.Rect();
    for (cGameObj* p : pieces)
        p->Hide();
    ASSERT_TRUE(Passes(3));
    const cPicture without = Presented();
    const int differing = Differing(with, without, box);
    std::printf("view 0xf01: pieces' box %d,%d-%d,%d: %d pixels differ without them\n", box.x0, box.y0, box.x1,
                box.y1, differing);
    EXPECT_GT(box.x1, box.x0);
    EXPECT_GE(differing, ScaledCount(kMinPiecePixels));
}

TEST_F(DemoPlayerFiguresGl, TheBodyFormsFigureStandsInTheViewAndLeavesItEmptyWhenGone)
{
    id0400* figure = Stand<id0400>(demodata::kBodyFiguresSettingsName);
    if (IsSkipped())
        return;
    ASSERT_NE(figure, nullptr) << "no figure of view 0x400 in " << kPassLimit << " passes";
    const cPicture with = Presented();
    cScreenBounds bounds;
    AddBones(bounds, with, *figure);
    const cPixelRect box = bounds.Rect();
    EventViewPlayer::Stop();
    ASSERT_TRUE(Passes(3));
    const cPicture without = Presented();
    const int differing = Differing(with, without, box);
    std::printf("view 0x400: figure box %d,%d-%d,%d: %d pixels differ without it\n", box.x0, box.y0, box.x1,
                box.y1, differing);
    EXPECT_GE(differing, ScaledCount(kMinBodyPixels));
}

} // namespace player_figures_gl
