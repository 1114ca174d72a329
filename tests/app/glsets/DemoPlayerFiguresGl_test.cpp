// The model viewer on GL standing the player-side figures: the dressed
// player figure in the second demo costume (view 0xf01, id0001) shows its
// four wp0030 pieces on bones 12, 18, 21 and 25: the screen box round those
// pieces' bones holds a good count of pixels that change once the pieces
// are hidden; the body form's figure (view 0x400) stands in the view and
// leaves it once its view stops.

#include "app/glsets/FigureViewGl.h"

#include "demodata/DemoViewer.h"
#include "player/side/figures/PlayerFigures.h"

#include <cstdio>

namespace player_figures_gl {

using demodata::cPicture;
using demodata::cPixelRect;
using namespace figure_view_gl;

constexpr int kMinPiecePixels = 200;
constexpr int kMinBodyPixels = 200;

class DemoPlayerFiguresGl : public cFigureViewGl {};

TEST_F(DemoPlayerFiguresGl, TheOutfitFiguresFourPiecesShowOnItsBones)
{
    id0000* figure = WaitForFigure<id0000>(demodata::kOutfitFiguresSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NE(figure, nullptr) << "no figure of view 0xf01 in " << kPassLimit << " passes";
    ASSERT_TRUE(Passes(kSettlePasses));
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
    id0400* figure = WaitForFigure<id0400>(demodata::kBodyFiguresSettingsName);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_NE(figure, nullptr) << "no figure of view 0x400 in " << kPassLimit << " passes";
    ASSERT_TRUE(Passes(kSettlePasses));
    const cPicture with = Presented();
    const cPixelRect box = BonesBox(with, *figure);
    EventViewPlayer::Stop();
    ASSERT_TRUE(Passes(3));
    const cPicture without = Presented();
    const int differing = Differing(with, without, box);
    std::printf("view 0x400: figure box %d,%d-%d,%d: %d pixels differ without it\n", box.x0, box.y0, box.x1,
                box.y1, differing);
    EXPECT_GE(differing, ScaledCount(kMinBodyPixels));
}

} // namespace player_figures_gl
