// The three-page indicator: an immediate set turns nothing and keeps the
// icons, two target changes in one turn end on the last after a second
// turn, and the end pages hide their outer arrow in both input modes.

#include "MenuPageTestSupport.h"

#include "hw/app/GameFlags.h"
#include "ui/element/HudMenuInput.h"
#include "ui/menu/cPageIndicator.h"

#include <algorithm>

namespace page_indicator_test {

using namespace menu_test;
using cInd = cPageIndicator;

class cPageIndicatorTest : public cPages {
protected:
    void TearDown() override
    {
        // The input device is global and the arrow test changes it, so it goes back to 0 for later
        // tests.
        HudInputDevice = 0;
        cPages::TearDown();
    }
    cInd* Idle()
    {
        cInd* ind = Make<cInd>(cInd::kHudId);
        if (ind == nullptr)
            return nullptr;
        for (int i = 0; i < 20 && ind->GetIndicatorState() != cInd::kIdle; ++i)
            StepWith(ind);
        EXPECT_EQ(ind->GetIndicatorState(), cInd::kIdle);
        // Whatever sounded while the indicator opened is dropped, so TurnCues counts only the
        // turns a test asks for.
        cues.clear();
        return ind;
    }
    static void RunToIdle(cInd* ind)
    {
        // IsIdle is tested before the first step, so this works only because a SetPage that turns
        // ends the idle state at once. Running out of steps is not reported; the callers' checks
        // show it.
        for (int i = 0; i < 40 && ind->IsIdle() == 0; ++i)
            StepWith(ind);
    }
    int TurnCues() const { return static_cast<int>(std::count(cues.begin(), cues.end(), cInd::kTurnCue)); }
};

TEST_F(cPageIndicatorTest, AnImmediateSetTurnsNothingAndKeepsTheIcons)
{
    cInd* ind = Idle();
    ASSERT_NE(ind, nullptr);
    EXPECT_EQ(ind->GetIconPage(), 0);
    // The second argument 1 sets the page without a turn: the shown page goes from 0 to 2.
    ind->SetPage(2, 1);
    StepWith(ind);
    StepWith(ind);
    EXPECT_EQ(ind->GetIndicatorState(), cInd::kIdle);
    EXPECT_EQ(ind->GetShown(), 2);
    EXPECT_EQ(ind->GetIconPage(), 0) << "the icons wait for the next turn";
    EXPECT_EQ(TurnCues(), 0);
    // The turn from 2 to 1 takes the icons from 0 directly to 1, with one cue.
    ind->SetPage(1, 0);
    RunToIdle(ind);
    EXPECT_EQ(ind->GetIconPage(), 1);
    EXPECT_EQ(TurnCues(), 1);
    ind->Close();
}

TEST_F(cPageIndicatorTest, TwoTargetChangesInOneTurnEndOnTheLastAfterASecondTurn)
{
    cInd* ind = Idle();
    ASSERT_NE(ind, nullptr);
    ind->SetPage(1, 0);
    // One step brings the indicator into the turn, so that the next target arrives in the middle
    // of it.
    StepWith(ind);
    ASSERT_EQ(ind->GetIndicatorState(), cInd::kTurning);
    ind->SetPage(2, 0);
    // A single wait covers both turns, so IsIdle must stay 0 between them.
    RunToIdle(ind);
    EXPECT_EQ(ind->GetShown(), 2);
    EXPECT_EQ(ind->GetIconPage(), 2);
    EXPECT_EQ(TurnCues(), 2);
    ind->BeginClose();
    for (int i = 0; i < 40 && ind->IsClosed() == 0; ++i)
        StepWith(ind);
    EXPECT_EQ(ind->IsClosed(), 1);
    ind->Close();
}

TEST_F(cPageIndicatorTest, TheEndPagesHideTheirOuterArrowInBothInputModes)
{
    struct Case {
        int device;
        int page;
        int left, right; // the arrow parts of the mode
        int hiddenLeft, hiddenRight;
        int leftOn, rightOn;
        int padOnly = 0; // GameFlags word 14 holds the pad glyphs
    };
    // Device 1 shows parts 18 and 26, device 0 shows 19 and 27. The last row has device 0 with the
    // pad flag set and expects 18 and 26 all the same.
    const Case cases[] = {
        {1, 0, 18, 26, 19, 27, 0, 1}, {1, 2, 18, 26, 19, 27, 1, 0}, {1, 1, 18, 26, 19, 27, 1, 1},
        {0, 0, 19, 27, 18, 26, 0, 1}, {0, 2, 19, 27, 18, 26, 1, 0}, {0, 2, 18, 26, 19, 27, 1, 0, 1},
    };
    for (const Case& c : cases) {
        HudInputDevice = c.device;
        // Stored before the indicator is made, and for each case, so the flag of one row does not
        // reach the next.
        GameFlags::Store(14, c.padOnly != 0 ? 0x2u : 0u);
        cInd* ind = Idle();
        ASSERT_NE(ind, nullptr);
        if (c.page != 0) {
            ind->SetPage(c.page, 0);
            RunToIdle(ind);
        }
        ASSERT_EQ(ind->GetShown(), c.page);
        EXPECT_EQ(ind->IsPartVisible(c.left), c.leftOn) << c.device << " " << c.page;
        EXPECT_EQ(ind->IsPartVisible(c.right), c.rightOn) << c.device << " " << c.page;
        EXPECT_EQ(ind->IsPartVisible(c.hiddenLeft), 0) << c.device << " " << c.page;
        EXPECT_EQ(ind->IsPartVisible(c.hiddenRight), 0) << c.device << " " << c.page;
        // These two parts follow the page alone, whichever pair the input mode shows.
        EXPECT_EQ(ind->IsPartVisible(cInd::kLeftArrow), c.leftOn);
        EXPECT_EQ(ind->IsPartVisible(cInd::kRightArrow), c.rightOn);
        ind->Close();
    }
    GameFlags::Store(14, 0);
}

} // namespace page_indicator_test
