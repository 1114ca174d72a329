// Room layout preloads: entries requested and released by their progress
// flags, each once in turn, the room's readiness, and a full tracker that
// requests nothing more.

#include "LayoutTestSupport.h"

#include "state/GameProgress.h"
#include "ui/layout/IdPreload.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

// Flags are counted from the top bit of each word: 397 is word 12, bit 13, mask 0x00040000, and
// 403 is bit 19 of the same word, mask 0x00001000. The range of n is not checked.
void SetFlag(int n, bool on)
{
    std::uint32_t& word = gGameProgress.checkpoint.progressFlags[n / 32];
    const std::uint32_t bit = 0x80000000u >> (n % 32);
    word = on ? word | bit : word & ~bit;
}

class IdPreloadTest : public layout_test::cLayoutCache {
protected:
    // The progress flags are global and outlive a test, so they are cleared here as well as in
    // TearDown; a flag left set would change what the next test requests.
    void SetUp() override
    {
        cLayoutCache::SetUp();
        small = fixtures::WriteIdd(layout_test::SmallLayout()).bytes;
        for (int n : {397, 403})
            SetFlag(n, false);
    }
    // Hides the base class's Start and brings up the cache before the preloads that make requests
    // of it. Tests that need layout files add them before calling this.
    void Start()
    {
        cLayoutCache::Start();
        ASSERT_EQ(IdPreload::Startup(), 1);
    }
    // Takes things down in the reverse order: the preloads still hold references into the cache,
    // so they go first.
    void TearDown() override
    {
        IdPreload::Shutdown();
        for (int n : {397, 403})
            SetFlag(n, false);
        cLayoutCache::TearDown();
    }
    // The room has to be in the table, because FindRoom answers null for others, and i is not
    // checked against the list's end.
    static const IdPreloadEntry& EntryOf(int room, int i) { return IdPreload::FindRoom(room)->entries[i]; }
    // -1 means that the cache has no entry, which keeps it apart from 0, an entry still cached
    // that nobody holds.
    static int Refs(int kind, int number)
    {
        const IdDataEntry* e = IdDataManager::Get(kind, number);
        return e != nullptr ? e->refCount : -1;
    }
    fixtures::Bytes small;
};

TEST_F(IdPreloadTest, Room120sObjectLayoutFollowsFlags397And403)
{
    AddLayout("id/us/et1101.idd", small);
    Start();
    const IdPreloadEntry& entry = EntryOf(0x120, 0);
    // The entry needs flag 397 set and flag 403 clear, so with both clear nothing is requested.
    IdPreload::ApplyRoom(0x120);
    EXPECT_EQ(IdDataManager::IsCachedDone(kIdKindObject, 0x61101), 0) << "397 is clear";
    EXPECT_EQ(IdPreload::IsTracked(entry), 0);

    SetFlag(397, true);
    IdPreload::ApplyRoom(0x120);
    // The second call finds the entry already tracked and takes no further reference. ApplyRoom
    // can therefore be called repeatedly while the flags stay the same.
    IdPreload::ApplyRoom(0x120);
    EXPECT_EQ(Refs(kIdKindObject, 0x61101), 1) << "requested once";
    EXPECT_EQ(IdPreload::IsTracked(entry), 1);
    EXPECT_EQ(IdDataManager::Get(kIdKindObject, 0x61101)->heap, Hw::GetGameHeap(Hw::kHeapObject)) << "heap A";
    EXPECT_EQ(IdPreload::IsRoomReady(0x120), 0) << "still being read";
    // Loading runs over several frames, so a request alone does not make the room ready.
    ASSERT_GT(FramesUntilBound(kIdKindObject, 0x61101), 0);
    EXPECT_EQ(IdPreload::IsRoomReady(0x120), 1);

    SetFlag(403, true);
    IdPreload::ApplyRoom(0x120);
    // The count is 0 and not -1: the reference has been given back, but the entry has not yet left
    // the cache. Clearing 403 below takes it from 0 to 1 again.
    EXPECT_EQ(Refs(kIdKindObject, 0x61101), 0) << "403 forbids it";
    EXPECT_EQ(IdPreload::IsTracked(entry), 0);
    SetFlag(403, false);
    IdPreload::ApplyRoom(0x120);
    EXPECT_EQ(Refs(kIdKindObject, 0x61101), 1) << "wanted again: requested anew";
    EXPECT_EQ(IdPreload::IsTracked(entry), 1);
}

TEST_F(IdPreloadTest, RoomsWithoutEntriesAndEntriesWithoutFilesCountAsReady)
{
    Start();
    ASSERT_NE(IdPreload::FindRoom(0x1a0), nullptr);
    IdPreload::ApplyRoom(0x1a0);
    // 0x999 is not in the table. Applying it does nothing and it counts as ready, so an unknown
    // room never waits.
    IdPreload::ApplyRoom(0x999);
    EXPECT_EQ(IdPreload::TrackedCount(), 0);
    EXPECT_EQ(IdPreload::IsRoomReady(0x1a0), 1);
    EXPECT_EQ(IdPreload::IsRoomReady(0x999), 1);
    EXPECT_EQ(IdPreload::FindRoom(0x999), nullptr);
    EXPECT_EQ(IdPreload::FindRoom(0x110), &IdRoomPreloadTable[0]) << "the table starts with 0x110";

    IdPreload::ApplyRoom(0x200); // et1103: in no language folder
    const IdPreloadEntry& entry = EntryOf(0x200, 0);
    // The entry takes a slot even though no file was found, and a missing file counts as ready so
    // that it cannot hold the room up.
    EXPECT_EQ(IdPreload::IsTracked(entry), 1) << "tracked although the cache has nothing";
    EXPECT_EQ(IdPreload::IsEntryReady(entry), 1);
    EXPECT_EQ(IdPreload::IsRoomReady(0x200), 1);
}

TEST_F(IdPreloadTest, AFullTrackerRequestsNothingItCouldNotRelease)
{
    int files = 0;
    // The two rooms list 27 and 11 entries, 38 together against 32 slots. Each gets a real file,
    // so a request that does not happen is down to the tracker and not to a missing file.
    for (int room : {0xe2, 0xe3})
        for (const IdPreloadEntry* e = IdPreload::FindRoom(room)->entries; !IdPreloadEntry::IsEnd(*e); ++e, ++files) {
            char name[32];
            ASSERT_EQ(MakeLayoutName(name, sizeof name, e->kind, e->number), 1);
            AddLayout(std::string("id/us/") + name + ".idd", small);
        }
    ASSERT_EQ(files, 38);
    Start();
    IdPreload::ApplyRoom(0xe2);
    // Room 0xe2 fills 27 slots and the first five entries of 0xe3 take the rest. The other six,
    // 0x61105 to 0x6110a, each log a line and are not requested, since a reference without a slot
    // would have nobody to give it back.
    IdPreload::ApplyRoom(0xe3);
    EXPECT_EQ(IdPreload::TrackedCount(), IdPreload::kTrackerEntries);
    EXPECT_EQ(LogLinesWith("[IdPreload] the tracker is full (32)"), 6);
    EXPECT_EQ(IdDataManager::IsCachedDone(kIdKindObject, 0x61104), 1) << "the fifth of 0xe3 fits";
    for (int id = 0x61105; id <= 0x6110a; ++id)
        EXPECT_EQ(IdDataManager::IsCachedDone(kIdKindObject, id), 0) << std::hex << id << " was not requested";
    EXPECT_EQ(IdDataManager::CountEntries(0), 32);
}

TEST_F(IdPreloadTest, WantedEntriesFollowBothFlagsAndTheTableIsComplete)
{
    Start();
    // The last two values are the flag that has to be set and the flag that has to be clear; -1 in
    // either place means no such condition.
    const IdPreloadEntry entry{kIdKindMessage, 0x500, nullptr, -1, 0, 397, 403};
    EXPECT_EQ(IdPreloadEntry::IsWanted(entry), 0);
    SetFlag(397, true);
    EXPECT_EQ(IdPreloadEntry::IsWanted(entry), 1);
    SetFlag(403, true);
    EXPECT_EQ(IdPreloadEntry::IsWanted(entry), 0);
    EXPECT_EQ(IdPreloadEntry::IsWanted({kIdKindMessage, 0x500, nullptr, -1, 0, -1, -1}), 1);

    const struct {
        int room;
        int entries;
    } counts[] = {{0x110, 4}, {0x120, 1}, {0x130, 2}, {0x150, 2}, {0x1a0, 0}, {0x200, 1}, {0x210, 1}, {0x300, 1},
                  {0x310, 0}, {0x320, 1}, {0x400, 1}, {0x510, 2}, {0x5a0, 2}, {0xf00, 2}, {0xe2, 27}, {0xe3, 11}};
    int rows = 0;
    // The table ends at a row with room -1. Sixteen rows and sixteen rooms named above mean that
    // no room is left unchecked; a room with 0 entries still has a row, whose list starts with the
    // end mark.
    for (const IdRoomPreload* r = IdRoomPreloadTable; r->room != -1; ++r)
        ++rows;
    EXPECT_EQ(rows, 16);
    for (const auto& c : counts) {
        int n = 0;
        for (const IdPreloadEntry* e = IdPreload::FindRoom(c.room)->entries; !IdPreloadEntry::IsEnd(*e); ++e)
            ++n;
        EXPECT_EQ(n, c.entries) << std::hex << c.room;
    }
    EXPECT_EQ(EntryOf(0x130, 1).roomResource, 307);
    EXPECT_EQ(EntryOf(0x130, 1).flags, 1u);
    EXPECT_EQ(EntryOf(0x510, 0).heap, Hw::GetGameHeap(Hw::kHeapScroll)) << "heap B";
}

TEST_F(IdPreloadTest, ARoomLetGoReleasesOnlyWhatItsOwnListHolds)
{
    for (const char* name : {"id/us/et1100.idd", "id/us/msg500.idd", "id/us/msg531.idd", "id/us/msg510.idd",
                             "id/us/msg511.idd"})
        AddLayout(name, small);
    Start();
    // The rooms list four and two entries and share message 0x500. Slots belong to list entries
    // and not to files, so six are used and the shared file is counted twice.
    IdPreload::ApplyRoom(0x110);
    IdPreload::ApplyRoom(0xf00);
    ASSERT_EQ(Refs(kIdKindMessage, 0x500), 2) << "both lists hold the shared file";
    ASSERT_EQ(IdPreload::TrackedCount(), 6);
    ASSERT_EQ(Refs(kIdKindObject, 0x61100), 1);

    IdPreload::ReleaseRoom(0x110);
    EXPECT_EQ(Refs(kIdKindMessage, 0x500), 1) << "room 0xf00's reference stays";
    EXPECT_EQ(Refs(kIdKindMessage, 0x531), 1);
    EXPECT_EQ(Refs(kIdKindMessage, 0x510), 0);
    EXPECT_EQ(IdPreload::IsTracked(EntryOf(0x110, 0)), 0);
    EXPECT_EQ(IdPreload::IsTracked(EntryOf(0xf00, 0)), 1);
    EXPECT_EQ(IdPreload::TrackedCount(), 2);

    // Its entries are no longer tracked, so nothing is given back. Going by the file alone would
    // take away the reference that room 0xf00 still holds.
    IdPreload::ReleaseRoom(0x110);
    IdPreload::ReleaseRoom(0x999);
    EXPECT_EQ(Refs(kIdKindMessage, 0x500), 1) << "a second release and an unknown room take nothing";
    IdPreload::ApplyRoom(0x110);
    EXPECT_EQ(Refs(kIdKindMessage, 0x500), 2) << "entered again: requested anew";
    IdPreload::ReleaseRoom(0xf00);
    IdPreload::ReleaseRoom(0x110);
    EXPECT_EQ(Refs(kIdKindMessage, 0x500), 0);
    EXPECT_EQ(IdPreload::TrackedCount(), 0);
}

} // namespace
