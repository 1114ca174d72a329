// The collection list's 50 numbered entries on a fixture layout of file
// 0x039: availability in a room and outside, the "new" marks and marking
// one seen, the locked entries' cell and the input device's glyph parts.

#include "ListTestSupport.h"

#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/cHudCollectionList.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using namespace list_test;

// Runs the collection list against hooks that read three globals, so a test decides the room
// state, the title record and the seen bits. SetUp resets the globals, installs the hooks and
// registers the layout; a test then marks entries, creates the list with List, calls BuildNumbers
// and reads the parts of the rows. TearDown puts empty hooks in place, because they belong to the
// class and outlast a single list.
int gCollectionInRoom = 1;
std::set<int> gCollectionSeen;
std::set<int> gCollectionTitle;

class cCollectionListTest : public cListElements {
protected:
    void SetUp() override
    {
        cListElements::SetUp();
        HudWorkFactory::SetTestCreator(nullptr);
        cGameProgress::Clear();
        gCollectionInRoom = 1;
        gCollectionSeen.clear();
        gCollectionTitle.clear();
        cHudCollectionList::cHooks hooks;
        hooks.inRoom = [] { return gCollectionInRoom; };
        hooks.titleAvailable = [](int n) { return gCollectionTitle.count(n) != 0 ? 1 : 0; };
        // Only set 25 is answered and recorded; a list that asked about another set would find
        // entry 12 unseen and fail the first test.
        hooks.isSeen = [](int set, int bit) { return set == 25 && gCollectionSeen.count(bit) != 0 ? 1 : 0; };
        hooks.markSeen = [](int set, int bit) {
            if (set == 25)
                gCollectionSeen.insert(bit);
        };
        cHudCollectionList::SetHooks(hooks);
        ASSERT_EQ(RegisterFor(cHudCollectionList::kHudIdA,
                              {Numbered(1, {2, 3, 4, 5, 10, 11, 12, 13, 14, 15, 16, 20, 21, 32}),
                               Numbered(10, {1, 2, 10, 11, 12, 50, 100, 101, 200}), Numbered(103, {1, 2})}),
                  1);
    }
    void TearDown() override
    {
        cHudCollectionList::SetHooks({});
        cGameProgress::Clear();
        cListElements::TearDown();
    }
    cHudCollectionList* List()
    {
        // A failed EXPECT does not leave the function, so a null list still reaches the caller,
        // which has to assert before using it.
        auto* list =
            dynamic_cast<cHudCollectionList*>(HudWorkManager::Create(cHudCollectionList::kHudIdA, 20, -1));
        EXPECT_NE(list, nullptr);
        return list;
    }
};

TEST_F(cCollectionListTest, InARoomFoundEntriesShowAndUnseenOnesAreNew)
{
    // Entries count from 1 but their seen bits from 0, so entry 12 is bit 11.
    DiscoveryMarkSilent(3);
    DiscoveryMarkSilent(12);
    gCollectionSeen.insert(11); // entry 12 seen
    cHudCollectionList* list = List();
    ASSERT_NE(list, nullptr);
    list->BuildNumbers();
    ASSERT_EQ(list->GetItemCount(), cHudCollectionList::kNumbers);
    struct Case {
        int n;
        bool available, isNew;
        int cell;
    };
    // The cell is the entry's number minus 1, found or not, except that 11 and 17 show cell 50
    // while locked, one past the 49 of the last entry. Entry 12 is found but already seen, so it
    // has no mark.
    for (const Case& c : {Case{3, true, true, 2}, Case{12, true, false, 11}, Case{11, false, false, 50},
                          Case{17, false, false, 50}, Case{4, false, false, 3}, Case{50, false, false, 49}}) {
        cHudListItem* row = list->GetRow(c.n - 1);
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(c.n);
        EXPECT_EQ(Playing(row, 200), c.available);
        EXPECT_EQ(row->IsPartVisible(101), c.available ? 1 : 0);
        EXPECT_EQ(row->IsPartVisible(50), c.isNew ? 1 : 0);
        EXPECT_EQ(row->GetPartCell(100), c.cell);
        EXPECT_EQ(row->GetPartCell(11), c.n % 10) << "units";
        EXPECT_EQ(row->GetPartCell(12), c.n / 10) << "tens";
    }
}

TEST_F(cCollectionListTest, OutsideARoomTheTitleRecordDecidesAndNothingIsNew)
{
    gCollectionInRoom = 0;
    DiscoveryMarkSilent(5);
    gCollectionTitle = {7};
    cHudCollectionList* list = List();
    ASSERT_NE(list, nullptr);
    list->BuildNumbers();
    EXPECT_FALSE(Playing(list->GetRow(4), 200)) << "the found bit does not count outside rooms";
    EXPECT_TRUE(Playing(list->GetRow(6), 200));
    EXPECT_EQ(list->GetRow(6)->IsPartVisible(50), 0) << "no new mark outside rooms";
    list->OnInputModeChanged(1);
    for (int part = 2; part <= 5; ++part)
        EXPECT_EQ(list->IsPartVisible(part), 0) << part;
    // The flag changes on a live list, so the next call has to ask the hook again: mode 1 then
    // shows part 2 and mode 0 part 4.
    gCollectionInRoom = 1;
    list->OnInputModeChanged(1);
    EXPECT_EQ(list->IsPartVisible(2), 1);
    EXPECT_EQ(list->IsPartVisible(3), 0);
    list->OnInputModeChanged(0);
    EXPECT_EQ(list->IsPartVisible(4), 1);
    EXPECT_EQ(list->IsPartVisible(5), 0);
}

TEST_F(cCollectionListTest, MarkSeenSetsTheBitAndHidesTheSelectedMark)
{
    DiscoveryMarkSilent(1);
    cHudCollectionList* list = List();
    ASSERT_NE(list, nullptr);
    list->BuildNumbers();
    cHudListItem* first = list->GetRow(0);
    ASSERT_EQ(first->IsPartVisible(50), 1);
    list->MarkSeen(0);
    EXPECT_EQ(gCollectionSeen.count(0), 1u);
    EXPECT_EQ(first->IsPartVisible(50), 0);
    // 50 and -1 are the first values past either end. The hook inserts whatever bit it gets for
    // set 25, so a stray call would raise the size to 2.
    list->MarkSeen(cHudCollectionList::kNumbers);
    list->MarkSeen(-1);
    EXPECT_EQ(gCollectionSeen.size(), 1u) << "bits outside the 50 are not set";
}

} // namespace
