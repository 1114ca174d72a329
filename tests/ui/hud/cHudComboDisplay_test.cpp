// The combo display: multiplier digits and colour, the tally's pace and
// its steps, a new entry ending a tally, capped counts, row slots and the
// calls of the combo scoring.

#include "../element/ListTestSupport.h"

#include "scene/ComboHud.h"
#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/HudFacade.h"
#include "ui/hud/HudManagerSet.h"
#include "ui/hud/cHudComboDisplay.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

TEST(cHudComboDisplayDigits, MultiplierUnitsCapFromTenAndTenthsFromEleven)
{
    // From 10.0 the units stay at 9 and the digits turn red, while the tenths still follow the
    // value: 10.5 shows as a red 9.5. From 11.0 the tenths stay at 9 too, so 14.2 shows 9.9.
    // Values like 9.9f have no exact float form, so those rows also catch a tenth lost to
    // truncation.
    const struct {
        float m;
        int units, tenths, red;
    } cases[] = {{9.9f, 9, 9, 0}, {10.0f, 9, 0, 1}, {10.5f, 9, 5, 1}, {11.0f, 9, 9, 1},
                 {14.2f, 9, 9, 1}, {1.0f, 1, 0, 0}, {2.3f, 2, 3, 0}};
    for (const auto& c : cases) {
        // Starting at -1, a value no row expects, makes an output that was never written fail the
        // comparison.
        int units = -1, tenths = -1, red = -1;
        cHudComboDisplay::MultiplierDigits(c.m, &units, &tenths, &red);
        EXPECT_EQ(units, c.units) << c.m;
        EXPECT_EQ(tenths, c.tenths) << c.m;
        EXPECT_EQ(red, c.red) << c.m;
    }
}

TEST(cHudComboDisplayDigits, TheTallyPaceFollowsThePoints)
{
    // Few points are paid slowly, one every 4 frames for 9 points and one every 2 for 50. Many are
    // paid every frame in larger steps. The steps listed agree with points / 185 rounded up: 185
    // gives 1, 186 gives 2, and 10000 gives 54.05 and so 55. Zero points still give a step of 1.
    const struct {
        int points, interval, step;
    } cases[] = {{9, 4, 1}, {150, 1, 1}, {10000, 1, 55}, {50, 2, 1}, {0, 4, 1}, {185, 1, 1}, {186, 1, 2}};
    for (const auto& c : cases) {
        int interval = 0, step = 0;
        cHudComboDisplay::TallyPace(c.points, &interval, &step);
        EXPECT_EQ(interval, c.interval) << c.points;
        EXPECT_EQ(step, c.step) << c.points;
    }
}

TEST(cHudComboEntryLook, KindsTakeTheirCellInTheLowByte)
{
    // Only the low byte is translated and the high byte is kept, so 0x105 becomes 0x104. Kind 30
    // gets cell 15, the same as kind 10.
    const struct {
        int kind, cell;
    } cases[] = {{1, 0}, {6, 4}, {9, 19}, {10, 15}, {20, 11}, {23, 14}, {0x105, 0x104}, {30, 15}};
    for (const auto& c : cases)
        EXPECT_EQ(cHudComboEntry::LookCell(c.kind), c.cell) << c.kind;
}

class cComboDisplay : public list_test::cListElements {
protected:
    // A member of the fixture, so each test works on a display of its own and no rows or tallies
    // carry over.
    cHudComboDisplay display;
    void SetUp() override
    {
        cListElements::SetUp();
        // Done after the base SetUp, so that a creator set there can't stay in place and the
        // factory makes the real element classes.
        HudWorkFactory::SetTestCreator(nullptr);
        std::vector<int> panel = {1, 10, 30, 40, 300, 301, 302, 310, 400, 101, 102, 103, 104};
        std::vector<int> entry = {1, 3, 4, 10, 30, 50, 60, 102, 103, 200, 201, 202, 203, 204};
        // If the registration fails, this fatal check ends SetUp and the test body isn't run, so
        // no test works on missing layouts. Start comes after it because the display makes its
        // elements from these layouts.
        ASSERT_EQ(RegisterFor(cHudComboDisplay::kPanelId,
                              {Numbered(HudId::DecodeScene(cHudComboEntry::kElementId), entry),
                               Numbered(HudId::DecodeScene(cHudComboDisplay::kPanelId), panel),
                               Numbered(HudId::DecodeScene(cHudComboDisplay::kSourceId), {1, 900, 901, 902, 904, 905}),
                               Numbered(HudId::DecodeScene(cHudComboDisplay::kTallyFrameId), {1}),
                               Numbered(HudId::DecodeScene(cHudComboDisplay::kBurstId), {1})}),
                  1);
        display.Start();
    }
    void TearDown() override
    {
        // The display is destroyed only after TearDown, so it has to give up its elements here,
        // while the base fixture is still set up.
        display.Reset();
        cListElements::TearDown();
    }
    // Runs the tally from phase 0 until it returns -1; the points moved and
    // the frames at which a step was paid.
    int RunTally(int points, std::vector<int>* paidAt)
    {
        display.SetPendingPoints(points);
        int total = 0;
        // The limit keeps a tally that never ends from hanging the test; -1 is returned then,
        // which no expected total equals.
        for (int phase = 0; phase < 1000; ++phase) {
            // TallyStep returns -1 when the tally is over, the points paid when this phase pays,
            // and 0 when it doesn't. The end mark has to be handled before the sum, or it would be
            // taken for an amount.
            const int r = display.TallyStep(phase);
            if (r == -1)
                return total;
            if (r > 0 && paidAt != nullptr)
                paidAt->push_back(phase);
            total += r > 0 ? r : 0;
        }
        return -1;
    }
};

TEST_F(cComboDisplay, TalliesPayEveryPointAtTheirPace)
{
    const struct {
        int points, interval, step;
    } cases[] = {{9, 4, 1}, {150, 1, 1}, {10000, 1, 55}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        std::vector<int> paid;
        // The last step pays only what is left. For 10000 points, 181 steps of 55 pay 9955 and one
        // more pays 45, so the total is exact.
        EXPECT_EQ(RunTally(c.points, &paid), c.points);
        EXPECT_EQ(display.GetTallyInterval(), c.interval);
        EXPECT_EQ(display.GetTallyStep(), c.step);
        ASSERT_GE(paid.size(), 2u);
        EXPECT_EQ(paid[0], 40);
        EXPECT_EQ(paid[1] - paid[0], c.interval);
        // The sum equals the points of this row alone, so it starts again with each tally.
        EXPECT_EQ(display.GetRunningSum(), c.points);
        EXPECT_EQ(display.IsTallyActive(), 0);
        EXPECT_EQ(display.GetTallyFrame(), nullptr) << "closed at the end";
    }
    EXPECT_EQ(RunTally(0, nullptr), 0) << "nothing pending";
}

TEST_F(cComboDisplay, ATallyFadesThePointsAndBuildsItsPartsAtPhaseFive)
{
    display.SetPendingPoints(12345);
    display.TallyStep(0);
    // The phase passed in drives the tally, so a test can skip frames. The fade falls to 0 over
    // five phases: at phase 3 it is 1 - 3/5 = 0.4.
    display.TallyStep(3);
    EXPECT_NEAR(display.GetFade(), 0.4f, 1e-6f);
    display.TallyStep(5);
    EXPECT_EQ(display.GetPoints(), 12345);
    EXPECT_EQ(display.GetDigitClass(), 1);
    EXPECT_NE(display.GetTallyFrame(), nullptr);
}

TEST_F(cComboDisplay, ANewEntryDuringATallyEndsIt)
{
    display.SetPendingPoints(300);
    // Payment starts at phase 40, so at 45 a few steps are paid. With 300 points at 2 a step about
    // 150 steps are needed, so the tally is surely still running.
    for (int phase = 0; phase <= 45; ++phase)
        display.TallyStep(phase);
    ASSERT_EQ(display.IsTallyActive(), 1);
    display.AddEntry(3, 7, 1, 20, 0, 0, 0);
    EXPECT_EQ(display.IsTallyActive(), 0);
    EXPECT_EQ(display.GetPoints(), 0);
    EXPECT_EQ(display.GetTallyFrame(), nullptr);
    EXPECT_GE(display.FindEntry(7), 0);
}

TEST_F(cComboDisplay, RowsKeepTheirKeyCapTheirCountAndSlideOutWhenFinished)
{
    // The first four arguments are kind, key, count and value, and the last is flag B. Rows are
    // found by the key, not by the kind.
    display.AddEntry(3, 1, 120, 5000, 0, 0, 0);
    display.AddEntry(21, 2, 1, 10, 0, 0, 1);
    display.Frame();
    const int a = display.FindEntry(1), b = display.FindEntry(2);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    // The caps apply only to what is shown. The row keeps the full numbers, as the count of 121
    // and the 5000 points further down show.
    EXPECT_EQ(display.GetEntry(a).ShownCount(), 99);
    EXPECT_EQ(display.GetEntry(a).ShownValue(), 999);
    EXPECT_NE(display.GetEntry(a).GetElement(), nullptr);
    EXPECT_FLOAT_EQ(display.GetEntry(a).GetSlot(), 0.0f);
    EXPECT_FLOAT_EQ(display.GetEntry(b).GetSlot(), 1.0f);
    EXPECT_FLOAT_EQ(display.GetEntry(b).GetScale(), 1.15f);
    EXPECT_EQ(display.GetEntry(b).GetFlagB(), 1);
    display.AddEntry(3, 1, 121, 5000, 0, 0, 0);
    EXPECT_EQ(display.FindEntry(1), a) << "same key, same row";
    EXPECT_EQ(display.GetEntry(a).GetCount(), 121);
    display.FinishEntry(1);
    // Nineteen frames must leave the row present, and the twentieth closes it.
    for (int i = 0; i < 19; ++i)
        display.Frame();
    EXPECT_EQ(display.GetEntry(a).IsPresent(), 1);
    EXPECT_LE(display.GetEntry(a).GetPosition().y, cHudComboEntry::kFinishBottom);
    display.Frame();
    EXPECT_EQ(display.GetEntry(a).IsPresent(), 0) << "closed after 20 frames";
    // Finishing adds the full value, not the capped 999, and adds it once although the row was
    // given its value twice.
    EXPECT_EQ(display.GetPoints(), 5000) << "its value counted once";
}

// Both are placed by screen points (y down): the panel at (416, 187), a
// first row at (834 - 130, 151 + 3); their roots take centred coordinates.
TEST_F(cComboDisplay, ThePanelAndARowStandOnScreenWhereTheyArePlaced)
{
    display.SetPoints(15, 1.0f, 1.0f);
    display.AddEntry(1, 4, 1, 15, 0, 0, 0);
    display.Frame();
    display.Frame();
    const int row = display.FindEntry(4);
    ASSERT_GE(row, 0);
    ASSERT_NE(display.GetEntry(row).GetElement(), nullptr);
    ASSERT_NE(display.GetPanel(), nullptr);
    const struct {
        const cHudWork* work;
        float x, y;
    } cases[] = {{display.GetPanel(), 416.0f, 187.0f}, {display.GetEntry(row).GetElement(), 704.0f, 154.0f}};
    for (const auto& c : cases) {
        const D3DXVECTOR4 at = c.work->GetPartBasePosition(1);
        // The screen is 1280 by 720 with the root's origin at its centre and y pointing up. The
        // panel's 416, 187 is therefore stored as -224, 173, and the row's 704, 154 as 64, 206.
        EXPECT_FLOAT_EQ(at.x + 640.0f, c.x) << std::hex << c.work->GetHudId();
        EXPECT_FLOAT_EQ(360.0f - at.y, c.y) << std::hex << c.work->GetHudId();
    }
}

TEST_F(cComboDisplay, PointsShowCappedDigitsAndHideWithoutRows)
{
    // 12345 is held at 9999, and a multiplier of 10.5 puts 9 in part 301 and 5 in part 302.
    display.SetPoints(12345, 10.5f, 1.0f);
    display.AddEntry(1, 4, 2, 30, 0, 0, 0);
    display.Frame();
    EXPECT_EQ(display.GetShownNumber(), 9999);
    EXPECT_EQ(display.IsShown(), 1);
    EXPECT_EQ(display.GetPanel()->GetPartCell(301), 9);
    EXPECT_EQ(display.GetPanel()->GetPartCell(302), 5);
    EXPECT_EQ(display.GetPanel()->GetPartCell(104), 9);
    // This removes the only row, and the next Frame then hides the display.
    display.ResetEntry(4);
    display.Frame();
    EXPECT_EQ(display.IsShown(), 0);
}

TEST_F(cComboDisplay, TheLoopSoundIsChosenByThePointsOnTheFirstStep)
{
    // One amount on each side of the limit of 500 that separates the two loop cues.
    for (int points : {400, 900}) {
        display.SetPendingPoints(points);
        // Phase 40 is the first that pays, so the loop cue is chosen on the last pass of this
        // loop. EndTally then clears it to 0.
        for (int phase = 0; phase <= 40; ++phase)
            display.TallyStep(phase);
        EXPECT_EQ(display.GetLoopCue(), points <= 500 ? cHudComboDisplay::kSmallLoopCue : cHudComboDisplay::kLargeLoopCue);
        display.EndTally();
        EXPECT_EQ(display.GetLoopCue(), 0);
    }
}

TEST(ComboHudCalls, AreIgnoredWhileTheComboLockIsSet)
{
    // This is the one display shared by the whole program, not a fixture's, so it is emptied
    // before use and again at the end.
    cHudComboDisplay& d = HudComboDisplay();
    d.Reset();
    HudSetComboLock(1);
    ComboHud::UpdateChainSlot(3, 9, 1, 10, 0, nullptr);
    EXPECT_EQ(d.FindEntry(9), -1);
    // The lock is global as well. It has to be released for the calls below and so that it doesn't
    // stay set for later tests.
    HudSetComboLock(0);
    ComboHud::UpdateStackSlot(3, 9, 1, 10, 0, nullptr);
    ASSERT_GE(d.FindEntry(9), 0);
    // The test passes no flag itself: a row that comes through UpdateStackSlot gets flag B from
    // that call.
    EXPECT_EQ(d.GetEntry(d.FindEntry(9)).GetFlagB(), 1);
    ComboHud::BonusShown(9);
    EXPECT_EQ(ComboHud::BonusPayoutStep(1), 0) << "phase 0 starts the tally";
    d.Reset();
}

} // namespace

#include "ui/hud/cHudPlayerGauge.h"
#include "ui/layout/cIdWorkBase.h"

namespace {

// A finishing row's element slides down the screen towards 180, and a
// kind-21 row stands 1.15 times its layout scale.
TEST_F(cComboDisplay, AFinishingRowSlidesDownAndAKind21RowIsScaled)
{
    display.AddEntry(3, 1, 1, 10, 0, 0, 0);
    display.AddEntry(21, 2, 1, 10, 0, 0, 0);
    display.Frame();
    display.Frame();
    const cHudComboEntry& row = display.GetEntry(display.FindEntry(1));
    const cHudComboEntry& big = display.GetEntry(display.FindEntry(2));
    ASSERT_NE(row.GetElement(), nullptr);
    ASSERT_NE(big.GetElement(), nullptr);
    // Both rows use the same layout, so comparing them gives the factor of 1.15 without knowing
    // the layout's own scale.
    EXPECT_FLOAT_EQ(big.GetElement()->GetPartBaseScale(1).x, 1.15f * row.GetElement()->GetPartBaseScale(1).x);
    EXPECT_FLOAT_EQ(big.GetElement()->GetPartBaseScale(1).y, 1.15f * row.GetElement()->GetPartBaseScale(1).y);
    // Root positions have y pointing up, so 360 - y turns them into screen heights that grow
    // downwards.
    const float before = 360.0f - row.GetElement()->GetPartBasePosition(1).y;
    display.FinishEntry(1);
    display.Frame();
    const float after = 360.0f - row.GetElement()->GetPartBasePosition(1).y;
    EXPECT_GT(after, before) << "down the screen";
    // With the frame above this makes 11, short of the 20 after which the row is closed, so the
    // element can still be read.
    for (int i = 0; i < 10; ++i)
        display.Frame();
    EXPECT_GT(360.0f - row.GetElement()->GetPartBasePosition(1).y, after);
    // The extra 3 is the offset at which a row's element stands below its row position, the same 3
    // as in 151 + 3 for a first row.
    EXPECT_LE(360.0f - row.GetElement()->GetPartBasePosition(1).y, cHudComboEntry::kFinishBottom + 3.0f);
}

// The combo layer fades with the player gauge's frame.
TEST_F(cComboDisplay, TheComboLayerFadesWithThePlayerGauge)
{
    // The gauge needs its own layout, which the fixture doesn't register.
    ASSERT_EQ(RegisterFor(cHudPlayerGauge::kFrameId,
                          {Numbered(HudId::DecodeScene(cHudPlayerGauge::kFrameId), {1, 10, 11, 12})}),
              1);
    cHudPlayerGauge& gauge = HudPlayerGauge();
    gauge.Start();
    gauge.SetValuesNow(1000, 1000, 0.0f);
    ASSERT_NE(gauge.GetFrame(), nullptr);
    display.AddEntry(3, 1, 1, 10, 0, 0, 0);
    // The closing 1 checks that the layer comes back after being faded out, not only that it can
    // disappear.
    for (const float alpha : {1.0f, 0.0f, 1.0f}) {
        gauge.Fade(alpha != 0.0f ? 1 : 0, 1);
        display.Frame();
        const cHudComboEntry& row = display.GetEntry(display.FindEntry(1));
        ASSERT_NE(row.GetElement(), nullptr);
        // The layer's fade is read from secondFade of the root part, and the rows and the panel
        // must carry the same value.
        EXPECT_FLOAT_EQ(row.GetElement()->GetPart(1)->secondFade, alpha);
        EXPECT_FLOAT_EQ(display.GetPanel()->GetPart(1)->secondFade, alpha);
    }
    // The fixture resets only the display, so the shared gauge has to be emptied here.
    gauge.Reset();
}

} // namespace
