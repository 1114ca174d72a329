/*
 * Runs the whole gallery room through its phases: play, prize list and leave. Each step takes the
 * play input and the menu trigger separately, and the HUD's shared state carries the prize cursor,
 * the dialogs and their answers between the player and the menu. A dialog answer is set on the HUD
 * and picked up by a later step, so the tests step the room after each change. Score and purchases
 * end up in game progress and the item counts, and the room must be ended before the HUD and
 * camera are taken down.
 */
#include <gtest/gtest.h>

#include "camera/CameraManager.h"
#include "hw/app/GameFlags.h"
#include "ui/GalleryRoom.h"
#include "scene/GalleryScore.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "scene/ButtonMashHud.h"
#include "ui/GalleryHud.h"

namespace {

constexpr std::uint32_t kBuy = GalleryRoom::kBuyBit;
// A bit of the menu trigger, not to be mixed up with GalleryRoom::kLeave, which is a phase. In
// play the same bit, sent through the play input, opens the tally.
constexpr std::uint32_t kLeave = 0x20;

struct GalleryRoomTest : ::testing::Test {
    void SetUp() override
    {
        cGameProgress::Clear();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
        CameraManager::Init();
        GalleryHud::Reset();
        // A null table puts the default prizes back; the purchase test relies on their first row
        // being bonus A.
        GalleryHud::SetPrizeTable(nullptr, 0);
        ButtonMashHud::ResetStats();
    }
    void TearDown() override
    {
        // The room ends first, while the HUD and camera it works with are still set up.
        GalleryRoom::End();
        GalleryHud::SetPrizeTable(nullptr, 0);
        GalleryHud::SetPrizeBlockQuery(nullptr);
        GalleryHud::Reset();
        CameraManager::Release();
        GameFlags::ClearWords(0, GameFlags::kWordCount);
    }
    static cGalleryInput Press(std::uint32_t bits)
    {
        cGalleryInput in;
        in.trigger = bits;
        return in;
    }
    // Frames of the run until the phase changes (or the limit).
    static int RunWhile(int phase, std::uint32_t menuTrigger = 0, int limit = 1000)
    {
        // Counts the steps taken in the phase, including the one that leaves it. The limit keeps a
        // phase that never ends from hanging the test.
        int n = 0;
        while (GalleryRoom::Phase() == phase && n < limit) {
            GalleryRoom::Step({}, menuTrigger);
            ++n;
        }
        return n;
    }
};

TEST_F(GalleryRoomTest, OutOfShotsTheResultLeadsToThePrizeListAndNoPointsLeaveAtOnce)
{
    // No tokens means no shots, so play is over from the start and only the result's frames pass.
    ItemSetCount(GalleryScore::kTokenItem, 0);
    GalleryRoom::Start(nullptr);
    EXPECT_EQ(GalleryRoom::Phase(), GalleryRoom::kPlaying);
    EXPECT_EQ(RunWhile(GalleryRoom::kPlaying), ShootingGallery::kResultFrames);
    ASSERT_EQ(GalleryRoom::Phase(), GalleryRoom::kPrizes);
    EXPECT_EQ(GalleryHud::IsPrizeListOpen(), 1);
    EXPECT_EQ(GalleryRoom::Menu().Points(), 0);
    // With 0 points there is nothing to convert, so the leave press ends the room in the same step
    // and closes the list without a question.
    EXPECT_EQ(GalleryRoom::Step({}, kLeave), GalleryRoom::kLeave);
    EXPECT_EQ(GalleryHud::IsPrizeListOpen(), 0);
}

TEST_F(GalleryRoomTest, QuittingThroughTheTallyLeavesWithoutThePrizeList)
{
    // One token gives three shots. None is fired, so the tally pays 3 x 200 = 600.
    ItemSetCount(GalleryScore::kTokenItem, 1);
    GalleryRoom::Start(nullptr);
    // The first press opens the tally and the second confirms it; without the confirm the play
    // would go on.
    GalleryRoom::Step(Press(0x20), 0);
    GalleryRoom::Step(Press(0x10), 0);
    RunWhile(GalleryRoom::kPlaying);
    EXPECT_EQ(GalleryRoom::Phase(), GalleryRoom::kLeave);
    EXPECT_EQ(GalleryHud::IsPrizeListOpen(), 0);
    EXPECT_EQ(gGameProgress.currency, 3 * 200);
}

TEST_F(GalleryRoomTest, APrizeIsBoughtThroughTheListAndItsConfirmDialog)
{
    // Enters the prize phase directly with 100 points, with no gallery played before it.
    GalleryRoom::StartPrizeMenu(100);
    ASSERT_EQ(GalleryHud::SelectedPrizeItem(), GalleryPrizeMenu::kBonusAPrize);
    const int cost = GalleryHud::SelectedPrizeCost();
    ASSERT_GT(cost, 0);
    GalleryRoom::Step({}, kBuy);
    EXPECT_EQ(GalleryHud::IsDialogOpen(GalleryHud::kConfirmDialog), 1);
    // The buy step opens the dialog, but the cursor is locked only one step later.
    GalleryRoom::Step({}, 0);
    EXPECT_EQ(GalleryHud::IsPrizeCursorEnabled(), 0) << "held while the menu is busy";
    // The move must be dropped while locked, or the selection could change under an open question.
    GalleryHud::MovePrizeCursor(1);
    EXPECT_EQ(GalleryHud::PrizeCursor(), 0);
    GalleryHud::AnswerDialog(GalleryHud::kConfirmDialog, GalleryHud::kYes);
    // This step reads the answer and closes the dialog; the purchase itself is booked in the next
    // one.
    GalleryRoom::Step({}, 0);
    EXPECT_EQ(GalleryHud::IsDialogOpen(GalleryHud::kConfirmDialog), 0);
    GalleryRoom::Step({}, 0);
    EXPECT_EQ(gGameProgress.bonusA, 1);
    EXPECT_EQ(GalleryRoom::Menu().Points(), 100 - cost);
    GalleryRoom::Step({}, 0); // the cursor follows the busy word of the frame before
    GalleryRoom::Step({}, 0);
    EXPECT_EQ(GalleryHud::IsPrizeCursorEnabled(), 1);
    EXPECT_EQ(GalleryHud::State().points, 100 - cost) << "the points shown";

    // Leaving: the convert question, the counter highlight while it waits.
    GalleryRoom::Step({}, kLeave);
    EXPECT_EQ(GalleryHud::IsDialogOpen(GalleryHud::kConvertDialog), 1);
    GalleryRoom::Step({}, 0);
    EXPECT_EQ(ButtonMashHud::Stats().highlight, 1);
    // The payout takes several frames, so the room is run until it leaves the prize phase.
    GalleryHud::AnswerDialog(GalleryHud::kConvertDialog, GalleryHud::kYes);
    RunWhile(GalleryRoom::kPrizes);
    EXPECT_EQ(GalleryRoom::Phase(), GalleryRoom::kLeave);
    // Each point left after the purchase is worth 100.
    EXPECT_EQ(gGameProgress.currency, (100 - cost) * 100);
    EXPECT_EQ(ButtonMashHud::Stats().highlight, 0);
}

TEST_F(GalleryRoomTest, ABlockedPrizeIsRefusedAndHeldItemsAtTheirMaximumAreBlocked)
{
    const int item = 20;
    const cItemRow* row = ItemFindRow(item);
    ASSERT_NE(row, nullptr);
    // Only the exact maximum blocks an item; one below it can still be bought. The two bonus
    // prizes are not blocked, and the id 9999 is blocked with nothing held.
    const struct {
        int item;
        int count;
        int blocked;
    } cases[] = {
        {GalleryPrizeMenu::kBonusAPrize, 0, 0},
        {GalleryPrizeMenu::kBonusBPrize, 0, 0},
        {item, 0, 0},
        {item, row->maximum - 1, 0},
        {item, row->maximum, 1},
        {9999, 0, 1},
    };
    for (const auto& c : cases) {
        // The count is set on item 20 in every case, also where the id asked about is another one.
        ItemSetCount(item, c.count);
        EXPECT_EQ(GalleryRoom::IsPrizeBlocked(c.item), c.blocked) << c.item << " held " << c.count;
    }

    // Two rows are enough to have a blocked prize next to a free one, and to make the cursor wrap.
    const GalleryHud::cPrizeRow rows[] = {{item, "item 20", 10}, {GalleryPrizeMenu::kBonusBPrize, "bonus", 20}};
    GalleryHud::SetPrizeTable(rows, 2);
    ItemSetCount(item, row->maximum);
    GalleryRoom::StartPrizeMenu(100);
    EXPECT_EQ(GalleryHud::SelectedPrizeBlocked(), 1);
    // State 0 after the press shows that a blocked prize never reaches the question, although 100
    // points would cover its cost of 10.
    GalleryRoom::Step({}, kBuy);
    EXPECT_EQ(GalleryRoom::Menu().State(), 0) << "refused";
    EXPECT_EQ(GalleryHud::IsDialogOpen(GalleryHud::kConfirmDialog), 0);
    // From row 0 a step back lands on row 1, the last of the two.
    GalleryHud::MovePrizeCursor(-1);
    EXPECT_EQ(GalleryHud::PrizeCursor(), 1) << "wraps round";
    EXPECT_EQ(GalleryHud::SelectedPrizeBlocked(), 0);
    GalleryRoom::Step({}, kBuy);
    EXPECT_EQ(GalleryRoom::Menu().State(), 1);
}

TEST_F(GalleryRoomTest, AClosedPrizeListSelectsNothing)
{
    // A closed list still answers: cost 0, which the prize menu takes as nothing selected, and a
    // default item.
    EXPECT_EQ(GalleryHud::SelectedPrizeCost(), 0);
    EXPECT_EQ(GalleryHud::SelectedPrizeItem(), GalleryHud::kDefaultPrizeItem);
    EXPECT_EQ(GalleryHud::SelectedPrizeBlocked(), 0);
    GalleryHud::AnswerDialog(GalleryHud::kConfirmDialog, GalleryHud::kYes);
    EXPECT_EQ(GalleryHud::DialogAnswer(GalleryHud::kConfirmDialog), GalleryHud::kUnanswered) << "no dialog open";
    // Dialog indices outside the range read as unanswered or closed, and row indices on either
    // side of the table give null.
    EXPECT_EQ(GalleryHud::DialogAnswer(GalleryHud::kDialogs), GalleryHud::kUnanswered);
    GalleryHud::OpenDialog(-1);
    EXPECT_EQ(GalleryHud::IsDialogOpen(-1), 0);
    EXPECT_EQ(GalleryHud::PrizeRow(-1), nullptr);
    EXPECT_EQ(GalleryHud::PrizeRow(GalleryHud::PrizeCount()), nullptr);
}

} // namespace
