/*
 * Checks two hooks into the game progress code: a query that tells the current room, and steps
 * that run when the record is cleared. Hooks and record are global. The first test takes its query
 * and player out again, but clear steps stay, so the second test counts on no other code having
 * added any.
 */
#include "state/GameProgress.h"
#include "state/ProgressPlayer.h"
#include "state/ProgressSceneHooks.h"

#include <gtest/gtest.h>

namespace {

// Never suppresses the bonus itself, so a bonus of 0 can only come from the room.
class cQuietPlayer final : public cProgressPlayer {
public:
    int Vitality() const override { return 0; }
    bool GaugeBlocked() const override { return false; }
    bool BonusSuppressed() const override { return false; }
    void NoteCounterChanged() override {}
    void ApplyItem(int, int) override {}
};

int gRoom = -1;
int Room() { return gRoom; }

int gClears = 0;
void CountClear() { ++gClears; }
// Writes the record, so it shows the step runs after the record's reset.
void StockFirstItem() { gGameProgress.itemCounts[0] = 7; }
void SpareStepA() {}
void SpareStepB() {}
void OneTooMany() {}

} // namespace

TEST(ProgressSceneHooks, TheBonusIsSuppressedInTheBonusFreeRoomTheSceneReports)
{
    cQuietPlayer player;
    SetProgressPlayer(&player);
    cGameProgress::Clear();
    gGameProgress.bonusA = 2;
    SetProgressRoomQuery(nullptr);
    EXPECT_EQ(cGameProgress::GetBonusA(), 2) << "no scene: no room";
    ASSERT_TRUE(SetProgressRoomQuery(Room));
    gRoom = 0x120;
    EXPECT_EQ(cGameProgress::GetBonusA(), 2);
    gRoom = 0xF00;
    EXPECT_EQ(cGameProgress::GetBonusA(), 0);
    SetProgressRoomQuery(nullptr);
    SetProgressPlayer(nullptr);
}

// The steps stay in the table for the rest of the program.
TEST(ProgressSceneHooks, ClearRunsEachStepHandedInOnceAfterTheRecordIsReset)
{
    EXPECT_TRUE(AddProgressClearStep(CountClear));
    // Handing in the same step twice succeeds but takes no second place, so one Clear raises the
    // count by just 1.
    EXPECT_TRUE(AddProgressClearStep(CountClear));
    EXPECT_TRUE(AddProgressClearStep(StockFirstItem));
    gClears = 0;
    cGameProgress::Clear();
    EXPECT_EQ(gClears, 1);
    EXPECT_EQ(gGameProgress.itemCounts[0], 7);

    EXPECT_TRUE(AddProgressClearStep(SpareStepA));
    EXPECT_TRUE(AddProgressClearStep(SpareStepB));
    // CountClear, StockFirstItem and the two spare steps fill the four places.
    EXPECT_FALSE(AddProgressClearStep(OneTooMany)) << "the table holds four";
    cGameProgress::Clear();
    EXPECT_EQ(gClears, 2);
}
