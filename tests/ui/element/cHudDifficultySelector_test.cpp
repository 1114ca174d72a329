// The five-item difficulty selector on a fixture layout: its start item,
// the clamped moves, the choice written to the progress record, cancel,
// and the pause bit it holds while open.

#include "ListTestSupport.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "ui/element/HudFacade.h"
#include "ui/element/cHudDifficultySelector.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Plays key presses into a difficulty selector and checks its result, the global progress record,
// the lit parts and the pause bit. MakeSelector serves as the factory's test creator, so creating
// the test element yields a selector, and any other id yields null. Open writes the difficulty
// before it creates the selector, because the start item comes from the record. Items run from the
// top down and difficulties from the bottom up, so item = 4 - difficulty.
cHudWork* MakeSelector(std::uint32_t id)
{
    return id == element_test::kElement ? HudWorkFactory::Make<cHudDifficultySelector>() : nullptr;
}

class cDifficultySelectorTest : public element_test::cElements {
protected:
    void SetUp() override
    {
        cElements::SetUp();
        cGameProgress::Clear();
        // The pause bit and the record are global; clearing them before and after keeps one test's
        // state out of the next.
        GameFlags::ClearBits(2, HudPauseBit);
        HudWorkFactory::SetTestCreator(MakeSelector);
        std::vector<int> parts;
        // One group of three parts per item: 100, 110, 120 up to 500, 510, 520. The tests read +10
        // for the item under the cursor at the start and +20 for the chosen one.
        for (int i = 1; i <= 5; ++i)
            parts.insert(parts.end(), {100 * i, 100 * i + 10, 100 * i + 20});
        ASSERT_EQ(Register(element_test::kFile, {list_test::Numbered(1, parts)}), 1);
    }
    void TearDown() override
    {
        HudWorkFactory::SetTestCreator(nullptr);
        GameFlags::ClearBits(2, HudPauseBit);
        cGameProgress::Clear();
        cElements::TearDown();
    }
    cHudDifficultySelector* Open(int difficulty)
    {
        gGameProgress.difficulty = difficulty;
        return dynamic_cast<cHudDifficultySelector*>(HudWorkManager::Create(element_test::kElement, 40, -1));
    }
};

TEST_F(cDifficultySelectorTest, MovesClampAndTheChoiceGoesToTheRecord)
{
    struct Case {
        int start;
        std::vector<std::uint32_t> presses;
        int result;
    };
    const Case cases[] = {
        {2, {}, 2},
        {4, {HudMenuInput::kUp}, 4},                                      // the top item stays
        {0, {HudMenuInput::kDown}, 0},                                    // the bottom item stays
        {4, {HudMenuInput::kDown, HudMenuInput::kDownRepeat}, 2},         // repeats move too
        {1, {HudMenuInput::kUp, HudMenuInput::kUp, HudMenuInput::kUp}, 4}, // clamped at the top
    };
    for (const Case& c : cases) {
        cHudDifficultySelector* s = Open(c.start);
        ASSERT_NE(s, nullptr);
        // Difficulty 1 starts on item 3, whose group is 500 - 300 = 200, so part 210 is lit.
        EXPECT_EQ(s->GetItem(), 4 - c.start);
        EXPECT_TRUE(s->IsPartVisible(500 - 100 * (4 - c.start) + 10)) << "the start item lit";
        for (std::uint32_t p : c.presses)
            list_test::StepWith(s, 0, p);
        EXPECT_EQ(s->GetResult(), cHudDifficultySelector::kRunning);
        // A value no item stands for, so the record can match only if the decision wrote it.
        // Without this the first case, which starts and ends on 2, would pass with no write at
        // all.
        gGameProgress.difficulty = -7;
        list_test::StepWith(s, HudMenuInput::kDecide);
        EXPECT_EQ(s->GetResult(), c.result) << "start " << c.start;
        EXPECT_EQ(gGameProgress.difficulty, c.result) << "start " << c.start;
        const int lit = 500 - 100 * (4 - c.result);
        for (int part = 100; part <= 500; part += 100)
            EXPECT_EQ(s->IsPartVisible(part + 20), part == lit ? 1 : 0) << "part " << part + 20;
        s->Close();
    }
}

TEST_F(cDifficultySelectorTest, CancelReportsMinusOneAndLeavesTheRecord)
{
    cHudDifficultySelector* s = Open(3);
    ASSERT_NE(s, nullptr);
    // The cursor leaves difficulty 3 first, so a record still at 3 shows that moving alone writes
    // nothing.
    list_test::StepWith(s, 0, HudMenuInput::kDown);
    list_test::StepWith(s, HudMenuInput::kCancelA);
    EXPECT_EQ(s->GetResult(), cHudDifficultySelector::kCancelled);
    EXPECT_EQ(gGameProgress.difficulty, 3);
    list_test::StepWith(s, HudMenuInput::kDecide);
    EXPECT_EQ(s->GetResult(), cHudDifficultySelector::kCancelled) << "finished";
    s->Close();
}

TEST_F(cDifficultySelectorTest, ThePauseBitIsHeldWhileOpenAndRestored)
{
    // The first pass opens with the bit clear and the second with it set, so a Close that simply
    // cleared the bit would fail the second. TearDown clears what the second pass leaves set.
    for (int pausedBefore = 0; pausedBefore < 2; ++pausedBefore) {
        if (pausedBefore != 0)
            GameFlags::SetBits(2, HudPauseBit);
        cHudDifficultySelector* s = Open(0);
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(GameFlags::Test(2, HudPauseBit));
        s->Close();
        EXPECT_EQ(GameFlags::Test(2, HudPauseBit), pausedBefore != 0);
    }
}

} // namespace
