// The item slot selector: a use takes one from the selected slot and
// starts the 80-frame show, counts show at most 9, item -1 hides its slot,
// the selection moves between slots and the show fades out.

#include "../element/ListTestSupport.h"

#include "ui/element/HudId.h"
#include "ui/element/cHudWork.h"
#include "ui/hud/cHudSlotSelector.h"

#include <gtest/gtest.h>

namespace {

using list_test::Numbered;

// The selector is a member, and gtest builds a new fixture for each test, so no count, selection
// or countdown carries over.
class cSelector : public list_test::cListElements {
protected:
    cHudSlotSelector selector;
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        // The layout numbers are decoded from the selector's own ids, so the fixture follows if an
        // id changes. Only the part numbers are written by hand.
        ASSERT_EQ(RegisterFor(cHudSlotSelector::kPanelId,
                              {Numbered(HudId::DecodeScene(cHudSlotSelector::kPanelId), {1, 900}),
                               Numbered(HudId::DecodeScene(cHudSlotSelector::kFrameId),
                                        {1, 2, 102, 103, 104, 200, 203, 300, 303, 400, 403, 901, 902}),
                               Numbered(HudId::DecodeScene(cHudSelectorSlot::kSlotId), {1, 10}),
                               Numbered(HudId::DecodeScene(cHudSelectorSlot::kMarkId), {1}),
                               Numbered(HudId::DecodeScene(cHudSelectorSlot::kGlowId), {1})}),
                  1);
        ASSERT_EQ(RegisterFor(1u, {Numbered(1, {1, 201})}), 1);
        // Start comes after both registrations because it needs the layouts to build its elements;
        // IsActive confirms that it found them.
        selector.Start();
        ASSERT_EQ(selector.IsActive(), 1);
    }
    void TearDown() override
    {
        // The selector is reset before the base tear-down, while the element support it was built
        // on is still in place.
        selector.Reset();
        cListElements::TearDown();
    }
};

TEST_F(cSelector, AUseTakesOneFromTheSelectedSlotAndShowsForEightyFrames)
{
    // All three slots start with the same count, so a drop to 2 can be traced to the one that was
    // used.
    for (int i = 0; i < 3; ++i) {
        selector.SetItem(i, 10 + i);
        selector.SetCount(i, 3);
    }
    // The last argument picks the decoration: 1 gives the slot a glow, while 0 gives it the select
    // mark. Selecting alone does not bring up the show.
    selector.SetSelection(1, 1, 1);
    selector.Frame();
    EXPECT_EQ(selector.GetSlot(1).GetState(), 1);
    EXPECT_NE(selector.GetSlot(1).GetGlow(), nullptr);
    EXPECT_EQ(selector.IsShown(), 0);
    selector.Use();
    selector.Frame();
    EXPECT_EQ(selector.GetSlot(1).GetCount(), 2);
    EXPECT_EQ(selector.GetSlot(0).GetCount(), 3) << "not selected";
    // The frame that handles the use also counts down, so 80 already reads 79. Seventy more frames
    // leave 9, and nine more reach 0, where the selector hides.
    EXPECT_EQ(selector.GetCountdown(), 79);
    EXPECT_EQ(selector.IsShown(), 1);
    for (int i = 0; i < 70; ++i)
        selector.Frame();
    EXPECT_EQ(selector.GetCountdown(), 9);
    // With nine frames left the alpha is 0.8, not 0.9, so the fade is one tenth ahead of the
    // countdown.
    EXPECT_NEAR(selector.GetAlpha(), 0.8f, 1e-6f) << "fading over the last ten frames";
    for (int i = 0; i < 9; ++i)
        selector.Frame();
    EXPECT_EQ(selector.IsShown(), 0);
    // Checked without a Frame in between: Show raises a run-out countdown to 12 at once.
    selector.Show(1);
    EXPECT_EQ(selector.GetCountdown(), 12) << "a show keeps it at least twelve frames";
}

TEST_F(cSelector, CountsCapAtNineAndItemMinusOneHidesTheSlot)
{
    selector.SetItem(0, 4);
    selector.SetCount(0, 12);
    selector.SetItem(2, -1);
    selector.Frame();
    EXPECT_EQ(selector.GetSlot(0).ShownCount(), 9);
    EXPECT_EQ(selector.GetSlot(0).GetCounter().GetShownCell(0), 9);
    EXPECT_EQ(selector.GetSlot(0).IsVisible(), 1);
    // The item number is used directly as the cell of part 10, so item 4 shows cell 4.
    EXPECT_EQ(selector.GetSlot(0).GetElement()->GetPartCell(10), 4);
    EXPECT_EQ(selector.GetSlot(2).IsVisible(), 0);
    EXPECT_EQ(selector.GetSlot(2).GetElement()->IsPartVisible(1), 0);
}

TEST_F(cSelector, SelectingASlotUnselectsTheOthersAndTheSlideFollowsTheSideDisplays)
{
    selector.SetCount(0, 2);
    selector.SetSelection(0, 1, 0);
    selector.Frame();
    EXPECT_EQ(selector.GetSlot(0).GetState(), 1);
    EXPECT_NE(selector.GetSlot(0).GetMark(), nullptr) << "flag 0 makes the select mark";
    // No Frame runs before the checks, so Select itself must drop the old slot's state and mark
    // and raise the new one.
    selector.Select(2, 1, 1);
    EXPECT_EQ(selector.GetSlot(0).GetState(), 0);
    EXPECT_EQ(selector.GetSlot(0).GetMark(), nullptr);
    EXPECT_EQ(selector.GetSlot(2).GetState(), 1);
    // The first Frame has already moved the slide. The distance from -454 to -484 is 30, less than
    // the 34.8 step, so it lands on the end instead of passing it.
    EXPECT_FLOAT_EQ(selector.GetSlideX(), -484.0f) << "from -454 within one step";
    selector.SetSideShown(1);
    selector.Frame();
    EXPECT_FLOAT_EQ(selector.GetSlideX(), -484.0f + 34.8f);
    // From -484 to -310 is 174, exactly five steps of 34.8. One was taken above, so the fourth
    // pass here arrives and the fifth checks that the slide stays put.
    for (int i = 0; i < 5; ++i)
        selector.Frame();
    EXPECT_FLOAT_EQ(selector.GetSlideX(), -310.0f);
}

} // namespace
