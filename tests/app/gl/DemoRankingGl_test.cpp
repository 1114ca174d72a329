// The ranking browser of the demo folder on the GL backend, over the
// ranking's test generator: opened during play and decided on its filter
// page by its input script, it lists the page around the user's rank, and
// the visible rows' rank parts show their tinted digits in the presented
// frame, where none showed before it opened.

#include "DemoGameGl.h"
#include "RankingGlReads.h"

#include "demodata/DemoRankingScreens.h"
#include "save/Ranking.h"
#include "ui/menu/RankingBoard.h"
#include "ui/menu/cRankingPanel.h"

namespace {

using demo_gl::kRankDigitTexels;
using demo_gl::RankRect;
using demo_gl::RankTintTexels;

constexpr int kRankingPasses = 600;
// Passes after the list is up, for the rows' visuals to draw.
constexpr int kRankingRowsShown = 30;
constexpr int kRankingRowsAboveNotice = 5;

class DemoRankingGl : public demo_gl::DemoGameGl {
protected:
    // Layout pixels read: the layouts' design size.
    DemoRankingGl() : DemoGameGl(demo_gl::kDesignFrame) {}
    void TearDown() override
    {
        RankingBoard::Close(board);
        cRankingPanel::ResetInputScript();
        Ranking::SetTestMode(0);
        DemoGameGl::TearDown();
    }
    cHudWork* board = nullptr;
};

} // namespace

TEST_F(DemoRankingGl, TheListedRowsShowTheirRankDigits)
{
    if (IsSkipped())
        return;
    ASSERT_TRUE(PlayTo(1, 2));
    const demodata::cPicture before = Presented();
    ASSERT_GT(before.width, 0);
    Ranking::SetTestMode(1);
    // Decide on the filter page once it takes input.
    ASSERT_EQ(cRankingPanel::ScriptInputText("5 10 0"), 1);
    board = RankingBoard::Open(255);
    ASSERT_NE(board, nullptr);
    const auto* panel = dynamic_cast<const cRankingPanel*>(board);
    ASSERT_NE(panel, nullptr);
    int pass = 0;
    for (; pass < kRankingPasses && panel->GetPanelState() != cRankingPanel::kBrowse; ++pass)
        ASSERT_NE(AppMainLoopPass(), 0);
    ASSERT_EQ(panel->GetPanelState(), cRankingPanel::kBrowse) << "the browser never listed its rows";
    for (int i = 0; i < kRankingRowsShown; ++i)
        ASSERT_NE(AppMainLoopPass(), 0);
    const demodata::cPicture after = Presented();
    const demodata::cPixelRect first = RankRect(after, 0);
    const int area = (first.x1 - first.x0) * (first.y1 - first.y0);
    // The rows above the demo's save notice, which covers the last two.
    for (int row = 0; row < kRankingRowsAboveNotice; ++row) {
        const demodata::cPixelRect r = RankRect(after, row);
        const int shown = RankTintTexels(after, r), shownBefore = RankTintTexels(before, r);
        std::printf("row %d's rank %d,%d - %d,%d: %d tinted texels (%d before the browser, of %d)\n", row, r.x0, r.y0,
                    r.x1, r.y1, shown, shownBefore, area);
        // At least two digits' thin strokes (the digit cells draw at the
        // strip's size, small in the rectangle), none before.
        EXPECT_GE(shown, kRankDigitTexels) << "row " << row << "'s rank digits";
        EXPECT_LE(shownBefore, kRankDigitTexels / 10) << "row " << row << " before the browser";
    }
}
