// The placement registry over rooms of our own packs: adding and removing
// rooms, the entry pool, keys and rooms, request points, chests, the entry
// sequence, corrupt files, and persistence across unloading.

#include "obj/objset/ObjSetTestSupport.h"

#include "obj/ObjSetRules.h"
#include "obj/cEnemyObj.h"
#include "state/ProgressBits.h"

namespace {

using fixtures::ObiRecordSpec;
using objsettest::At;
using objsettest::kProbe;

// Runs the placement registry on room packs built in memory, then reads its entries, the live
// objects and the progress record. Each test has its own world, which clears the progress record
// and puts the player at x = 10000, far from the placements. To get objects, a test loads its
// rooms, brings the player or a request point near, calls Begin and runs frames; entries added
// after ObjSetBeginEntry stay idle. Begin opens and closes the entry sequence with no frame
// between, as no object is made while it is open. Probes get 3 frames, ids with packs 40.
struct ObjSetTest : ::testing::Test {
    objsettest::cObjSetWorld world;
    void SetUp() override { ASSERT_TRUE(world.ready); }
    static void Begin()
    {
        ObjSetBeginEntry();
        ObjSetEndEntry();
    }
    static int Used() { return ObjSetManager::Get().usedCount; }
};

TEST_F(ObjSetTest, SubRoomFilesAreIgnoredAndTheAreaRoomPlacesTheArea)
{
    // This load adds no entry, yet it still takes the area slot: areaRoom reads 0x121 at the end
    // of the test even though 0x120 is the room that placed the objects. The two slots are
    // separate, and fileRoom follows the room whose records were used.
    world.LoadRoom(0x121, {At(kProbe(1), 0, 0)});
    EXPECT_EQ(Used(), 0) << "0x121 is a divided sub-room";
    world.LoadRoom(0x120, {At(kProbe(1), 0, 0), At(kProbe(2), 1, 5)});
    ASSERT_EQ(Used(), 2);
    const ObjSetEntry* first = world.Entry(kProbe(1), 0, 0x120);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->serial, 0);
    EXPECT_EQ(world.Entry(kProbe(2), 1, 0x120)->serial, 1);
    EXPECT_EQ(ObjSetManager::Get().areaRoom, 0x121) << "the area slot stays with the room that took it first";
    EXPECT_EQ(ObjSetManager::Get().fileRoom, 0x120);
}

TEST_F(ObjSetTest, ThePoolEndsAt1024EntriesAndTheRestWork)
{
    std::vector<ObiRecordSpec> a, b;
    // These 1000 entries sit at x = 5000, out of reach once the player moves to 0, so they fill
    // the pool without making objects. Ids repeat every 60, but the numbers differ, so each key is
    // unique.
    for (int i = 0; i < 1000; ++i)
        a.push_back(At(kProbe(i % 60), i, 5000));
    for (int i = 0; i < 30; ++i)
        b.push_back(At(kProbe(1), i, 0));
    world.LoadRoom(0x120, a);
    world.LoadRoom(0x130, b);
    EXPECT_EQ(Used(), 1024);
    // 1000 entries of room 0x120 leave 1024 - 1000 = 24 blocks, so numbers 0 to 23 of room 0x130
    // get an entry and 24 to 29 are dropped. A full pool cuts the room short and does not refuse
    // it whole.
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(ObjSetExists(kProbe(1), i, 0x130), i < 24 ? 1 : 0) << i;
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(3);
    EXPECT_NE(ObjSetFindObj(kProbe(1), 23, 0x130), nullptr);
    ObjSetUnloadRoom(0x120);
    // Only the 1000 entries of room 0x120 go back to the pool: 1024 - 1000 = 24.
    EXPECT_EQ(Used(), 24);
    EXPECT_EQ(ObjSetFindObj(kProbe(1), 23, 0x130)->IsRetired(), false) << "other rooms keep theirs";
}

TEST_F(ObjSetTest, KeysMatchIdNumberLabelAndRoom)
{
    // Number 9 and label 44 differ on purpose, so a search that mixed up the two keys would miss
    // the entry.
    ObiRecordSpec labelled = At(kProbe(3), 9, 0);
    labelled.label = 44;
    world.LoadRoom(0x120, {At(kProbe(1), 5, 0), At(kProbe(2), 5, 0), labelled, At(0x90005, 2, 0)});
    world.LoadRoom(0x130, {At(kProbe(1), 5, 0)});
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(3);
    // kObjSetCurrentRoom is resolved through the areaRoom service, which reads 0x120 here, so it
    // picks the first room although 0x130 holds the same id and number.
    EXPECT_NE(ObjSetFindObj(kProbe(1), 5, kObjSetCurrentRoom), nullptr);
    EXPECT_NE(ObjSetFindObj(kProbe(1), 5, 0x130), ObjSetFindObj(kProbe(1), 5, 0x120));
    EXPECT_EQ(ObjSetFindObjByLabel(kProbe(3), 44, 0x120), ObjSetFindObj(kProbe(3), 9, 0x120));
    EXPECT_EQ(ObjSetGetNumberOfObj(ObjSetFindObj(kProbe(3), 9, 0x120)), 9);
    EXPECT_EQ(ObjSetExistsByLabel(kProbe(3), 45, 0x120), 0);

    // it0005 has a substitution row: its object is live but never found.
    const ObjSetEntry* item = world.Entry(0x90005, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_NE(item->flags & ObjSetEntry::kSubstituted, 0u);
    EXPECT_NE(item->object, nullptr);
    EXPECT_EQ(ObjSetFindObj(0x90005, 2, 0x120), nullptr);
    EXPECT_EQ(ObjSetExists(0x90005, 2, 0x120), 1);
    // The way back from object to number is closed as well: a substituted object gives -1,
    // although its entry has number 2.
    EXPECT_EQ(ObjSetGetNumberOfObj(item->object), -1);

    // The hold takes no id, so it reaches each entry of the room with number 5, here two entries
    // of different ids.
    ObjSetHoldWithNumber(5, 1, 0x120);
    EXPECT_NE(world.Entry(kProbe(1), 5, 0x120)->flags & ObjSetEntry::kHeld, 0u);
    EXPECT_NE(world.Entry(kProbe(2), 5, 0x120)->flags & ObjSetEntry::kHeld, 0u);
    EXPECT_EQ(world.Entry(kProbe(1), 5, 0x130)->flags & ObjSetEntry::kHeld, 0u) << "another room";
    EXPECT_EQ(world.Entry(kProbe(3), 9, 0x120)->flags & ObjSetEntry::kHeld, 0u);

    // Outside any area room (-1), room -2 finds nothing.
    objsettest::cObjSetWorld::gAreaRoom = -1;
    // The area room is a variable shared by the whole test program and stays at -1 after this
    // test. The next world sets it back to 0x120 when it creates its load areas.
    EXPECT_EQ(ObjSetFindObj(kProbe(1), 5, kObjSetCurrentRoom), nullptr);
    EXPECT_EQ(ObjSetExists(kProbe(1), 5, kObjSetCurrentRoom), 0);
    // With no current room the call must change nothing, so the entry that matched this id and
    // number while the area room was 0x120 stays enabled.
    ObjSetDisable(kProbe(1), 5, 1, kObjSetCurrentRoom);
    EXPECT_EQ(world.Entry(kProbe(1), 5, 0x120)->flags & ObjSetEntry::kDisabled, 0u);
}

// A plain object that counts its transform resets and an enemy that keeps
// the notifications it gets.
struct cResetProbe : cGameObj {
    int Init() override { return 1; }
    void ResetTransform() override { ++resets; }
    int resets = 0;
};
struct cNotifyProbe : cEnemyObj {
    // Adds the enemy bit to the flags the base class has set and keeps the others.
    cNotifyProbe() { flags.fetch_or(kFlagEnemy); }
    int Init() override { return 1; }
    void ResetTransform() override { ++resets; }
    void SpecialReactionD(int value) override { notes.push_back(value); }
    int resets = 0;
    std::vector<int> notes;
};

TEST_F(ObjSetTest, ResetAndNotifyReachTheLiveObjectsOfTheKeyAndOnlyEnemiesAreNotified)
{
    // Offsets 0x50 and 0x51 are 80 and 81, above the highest probe number these tests place (63,
    // the player), so the two ids do not collide with the plain probes.
    constexpr std::uint32_t kPlain = objtest::kProbeBase + 0x50;
    constexpr std::uint32_t kEnemy = objtest::kProbeBase + 0x51;
    world.rows.push_back({kPlain, [](cObjHeap& h) -> cObj* { return ObjNew<cResetProbe>(h.GetHeap()); }, 9});
    world.rows.push_back({kEnemy, [](cObjHeap& h) -> cObj* { return ObjNew<cNotifyProbe>(h.GetHeap()); }, 9});
    // The rows must be handed over again after each push_back: the vector may have moved its
    // storage, which would leave the factory with the old address, and the row count has grown.
    ObjFactorySetExtraRows(world.rows.data(), world.rows.size());
    // Enemy 3 stands at 9000 and gets an entry but no object. The reset and notify calls on it
    // below cover a key that matches an entry with nothing live behind it.
    world.LoadRoom(0x120, {At(kPlain, 1, 0), At(kPlain, 2, 0), At(kEnemy, 1, 0), At(kEnemy, 3, 9000)});
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(3);
    // The casts hold because the rows above make exactly these classes for the two ids.
    auto* plain = static_cast<cResetProbe*>(ObjSetFindObj(kPlain, 1, 0x120));
    auto* other = static_cast<cResetProbe*>(ObjSetFindObj(kPlain, 2, 0x120));
    auto* enemy = static_cast<cNotifyProbe*>(ObjSetFindObj(kEnemy, 1, 0x120));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(enemy, nullptr);
    ASSERT_EQ(ObjSetFindObj(kEnemy, 3, 0x120), nullptr) << "far away: no object";

    ObjSetResetObjects(kPlain, 1, kObjSetCurrentRoom);
    ObjSetResetObjects(kEnemy, 1, 0x120);
    ObjSetResetObjects(kEnemy, 3, 0x120);
    // Room 0x130 is not loaded, so this call matches no entry, and plain ends with one reset, not
    // two.
    ObjSetResetObjects(kPlain, 1, 0x130);
    EXPECT_EQ(plain->resets, 1);
    EXPECT_EQ(other->resets, 0) << "another number";
    EXPECT_EQ(enemy->resets, 1);

    ObjSetNotifyObjects(kEnemy, 1, 0x120);
    ObjSetNotifyObjects(kPlain, 1, 0x120);
    ObjSetNotifyObjects(kEnemy, 3, 0x120);
    // One note holding -1 shows two things: the registry passes -1 as the value, and of the three
    // calls only the one for the live enemy got through.
    EXPECT_EQ(enemy->notes, std::vector<int>{-1});
    EXPECT_EQ(plain->resets, 1) << "a plain object has no notification";
}

// The release-pieces service gets the live object of each match with -1:
// the unnumbered entries only, nothing without the service.
TEST_F(ObjSetTest, ReleasePiecesReachesTheLiveMatchesThroughTheService)
{
    constexpr std::uint32_t kPlain = objtest::kProbeBase + 0x50;
    world.rows.push_back({kPlain, [](cObjHeap& h) -> cObj* { return ObjNew<cResetProbe>(h.GetHeap()); }, 9});
    ObjFactorySetExtraRows(world.rows.data(), world.rows.size());
    world.LoadRoom(0x120, {At(kPlain, -1, 0), At(kPlain, 2, 0)});
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(3);
    // Here -1 is a number like any other and not a wildcard: it finds the entry placed with number
    // -1, and the release call below leaves number 2 alone.
    cObj* unnumbered = ObjSetFindObj(kPlain, -1, 0x120);
    ASSERT_NE(unnumbered, nullptr);
    ASSERT_NE(ObjSetFindObj(kPlain, 2, 0x120), nullptr);
    ObjSetCallReleasePieces(kPlain, -1, kObjSetCurrentRoom); // no service: nothing
    // The service is a plain function pointer, so its lambda cannot capture and has to write to a
    // static. The list is cleared because a static keeps its contents when the test is repeated in
    // one process.
    static std::vector<std::pair<cObj*, int>> calls;
    calls.clear();
    // Starting from a copy of the installed services keeps areaRoom, without which
    // kObjSetCurrentRoom in the next call would resolve to no room.
    cObjSetServices services = ObjSetManager::Get().services;
    services.releasePieces = [](cObj* object, int piece) { calls.push_back({object, piece}); };
    ObjSetSetServices(services);
    ObjSetCallReleasePieces(kPlain, -1, kObjSetCurrentRoom);
    // No entry exists in room 0x130, so the list still has one call afterwards.
    ObjSetCallReleasePieces(kPlain, -1, 0x130);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, unnumbered);
    EXPECT_EQ(calls[0].second, -1);
    services.releasePieces = nullptr;
    ObjSetSetServices(services);
}

TEST_F(ObjSetTest, RequestPointsFillCancelAndBringEntriesNear)
{
    world.LoadRoom(0x120, {At(kProbe(1), 0, 500, 0, 0, 10)});
    Begin();
    // Points 0 to 9 get key 1 = 7 and points 10 to 59 get 8, while key 2 runs 0, 1, 2 over and
    // over. ObjSetRequestEnd is the result for a refused point, so each of the 60 must differ from
    // it.
    for (int i = 0; i < 60; ++i)
        EXPECT_NE(ObjSetAddRequestXyz(0, 0, 0, i < 10 ? 7 : 8, i % 3), ObjSetRequestEnd());
    EXPECT_EQ(ObjSetAddRequestXyz(0, 0, 0, 7, 0), ObjSetRequestEnd()) << "all 60 in use";
    EXPECT_EQ(ObjSetManager::Get().pointCount, 60);
    ObjSetCancelRequests(7, 2);
    EXPECT_EQ(ObjSetManager::Get().pointCount, 57) << "key 2 = 2 of key 1 = 7: points 2, 5, 8";
    // Key 2 = -1 cancels whatever key 2 is. Ten points had key 1 = 7 and three are gone already,
    // so seven more go: 57 - 7 = 50.
    ObjSetCancelRequests(7, -1);
    EXPECT_EQ(ObjSetManager::Get().pointCount, 50);
    ObjSetCancelRequests(9, -1);
    EXPECT_EQ(ObjSetManager::Get().pointCount, 50);
    EXPECT_NE(ObjSetAddRequestXyz(0, 0, 0, 7, 0), ObjSetRequestEnd());

    // The points at the origin are 500 away from an entry whose range is 10, and the player is at
    // 10000, so nothing brings the entry in yet.
    world.Frames(3);
    EXPECT_EQ(ObjSetFindObj(kProbe(1), 0, 0x120), nullptr);
    ObjSetAddRequestXyz(505, 0, 0, 3, 0);
    world.Frames(3);
    EXPECT_NE(world.Entry(kProbe(1), 0)->flags & ObjSetEntry::kRequestNear, 0u);
    EXPECT_NE(ObjSetFindObj(kProbe(1), 0, 0x120), nullptr) << "a request point 5 away brings it in";
    // Key 3 belongs to the one point at 505. Without it the nearest remaining points are again
    // those at the origin, 500 away.
    ObjSetCancelRequests(3, -1);
    world.Frames(2);
    EXPECT_EQ(world.Entry(kProbe(1), 0)->flags & ObjSetEntry::kRequestNear, 0u);
    EXPECT_EQ(ObjSetFindObj(kProbe(1), 0, 0x120), nullptr) << "the player is far: out of range again";
}

TEST_F(ObjSetTest, ARoomsStartLeavesANewRequestPointToTheOtherRoomsEntries)
{
    world.LoadRoom(0x120, {At(kProbe(1), 0, 500, 0, 0, 10)});
    world.LoadRoom(0x130, {At(kProbe(2), 0, -500, 0, 0, 10)});
    Begin();
    world.Frames(2);
    // The point is added and room 0x130 started with no frame between. Starting a room must not
    // use up the new point for entries of rooms it does not start, or the entry at 500 would miss
    // it in the frames below.
    ObjSetAddRequestXyz(505, 0, 0, 3, 0);
    ObjSetStartRoom(0x130);
    world.Frames(3);
    EXPECT_NE(world.Entry(kProbe(1), 0, 0x120)->flags & ObjSetEntry::kRequestNear, 0u);
    EXPECT_NE(ObjSetFindObj(kProbe(1), 0, 0x120), nullptr) << "the point was added before room 0x130 started";
    // From 505 to -500 is 1005, far beyond the range of 10, so the started room's own entry gets
    // no flag.
    EXPECT_EQ(world.Entry(kProbe(2), 0, 0x130)->flags & ObjSetEntry::kRequestNear, 0u);
}

TEST_F(ObjSetTest, ARoomsStartKeepsThePressureWhileANumberedEntryOfAnotherRoomWaits)
{
    world.LoadRoom(0x120, {At(kProbe(1), 4, 500)});
    world.LoadRoom(0x130, {At(kProbe(2), -1, -500)});
    Begin();
    // This is the load area LoadRoom passes to the registry for both rooms, so the shortage flag
    // on it is shared between them.
    Hw::cHeap& area = world.stage.areas[kAreaCommonRoom0];
    ObjSetEntry* waiting = world.Entry(kProbe(1), 4, 0x120);
    ASSERT_NE(waiting, nullptr);
    // The waiting state is written by hand and no frame runs in this test, so the registry sees
    // exactly these flags when the room starts.
    waiting->flags |= ObjSetEntry::kFilesRequested;
    waiting->frameFlags = 0;
    area.SetFlags(kShortagePlaced, 1);
    ObjSetStartRoom(0x130);
    EXPECT_EQ(area.TestFlags(kShortagePlaced), 1) << "entry 4 of room 0x120 still waits for its files";
    waiting->flags &= ~ObjSetEntry::kFilesRequested;
    // The same call now clears the shortage flag, because no numbered entry of room 0x120 is
    // waiting any longer.
    ObjSetStartRoom(0x130);
    EXPECT_EQ(area.TestFlags(kShortagePlaced), 0);
}

TEST_F(ObjSetTest, ChestsCountAndOpenOncePerIndex)
{
    gGameProgress.checkpoint.stageAreaIndex = 3;
    world.LoadRoom(0x120, {At(0x50090, 0, 0), At(kProbe(1), 1, 0), At(0x50091, 2, 0), At(0x50095, 3, 0)});
    EXPECT_EQ(ObjSetChestsTotal(), 45);
    EXPECT_EQ(ObjSetChestsLoaded(), 3);
    // chestIndex counts chests alone, in record order: 0x50090 is 0, 0x50091 is 1 and 0x50095 is
    // 2, although its number is 3. The probe between them takes no index.
    EXPECT_EQ(world.Entry(0x50095, 3)->chestIndex, 2);
    EXPECT_EQ(world.Entry(kProbe(1), 1)->chestIndex, -1);
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(40);
    cObj* chest = ObjSetFindObj(0x50091, 2, 0x120);
    ASSERT_NE(chest, nullptr);
    chest->placementLink.NoteChestOpened();
    // The second note finds the bit already set, so both counters stay at 1. The bit is number 1,
    // the chest's index, in the collectibles of area 3.
    chest->placementLink.NoteChestOpened();
    EXPECT_EQ(ObjSetChestsOpenedInChapter(), 1);
    EXPECT_EQ(ObjSetChestsOpened(), 1);
    EXPECT_TRUE(ProgressBits::Test(gGameProgress.collectibles[3].bits, 1));
    gGameProgress.collectiblesFound = 9;
    // 9 found of 45 in total is 20 percent.
    EXPECT_EQ(TreasurePercent(), 20);
    gGameProgress.checkpoint.stageAreaIndex = -1;
    // With the area index at -1 there is no bit set to count, and the result is 0.
    EXPECT_EQ(ObjSetChestsOpenedInChapter(), 0);
}

TEST_F(ObjSetTest, TheEntrySequenceWaitsForTheEntriesNearTheStart)
{
    // The start point is static so that the service lambda can use it without a capture. The
    // services set below replaces the installed one whole, which is why areaRoom is given again.
    static D3DXVECTOR4 start(0, 0, 0, 1);
    cObjSetServices services;
    services.areaRoom = [] { return objsettest::cObjSetWorld::gAreaRoom; };
    services.playerStart = [](D3DXVECTOR4* out) { return *out = start, true; };
    ObjSetSetServices(services);
    world.LoadRoom(0x120, {At(0x50100, 0, 10), At(kProbe(1), 1, 20), At(kProbe(2), 2, 900)});
    world.MovePlayer(0, 0, 0);
    ObjSetBeginEntry();
    world.LoadRoom(0x130, {At(kProbe(3), 0, 0)});
    // Need is judged by distance from the start point when the sequence begins: the entry at 10 is
    // needed, the one at 900 is not.
    EXPECT_NE(world.Entry(0x50100, 0)->flags & ObjSetEntry::kNeededAtEntry, 0u);
    EXPECT_EQ(world.Entry(kProbe(2), 2)->flags & ObjSetEntry::kNeededAtEntry, 0u);
    int frames = 0;
    // The limit of 100 ends the loop if the sequence never finishes; the check after it then fails
    // instead of the test hanging.
    for (; frames < 100 && !ObjSetIsEntryDone(); ++frames) {
        world.Frame();
        EXPECT_EQ(world.Entry(0x50100, 0)->object, nullptr) << "no creation during the sequence";
    }
    EXPECT_GT(frames, 1) << "the pack takes frames to load";
    EXPECT_EQ(ObjSetIsEntryDone(), 1);
    // Ready means the files are in but no object exists yet; creation follows once ObjSetEndEntry
    // has been called.
    EXPECT_EQ(world.Entry(0x50100, 0)->state, ObjSetEntry::kReady);
    ObjSetEndEntry();
    world.Frames(3);
    EXPECT_NE(ObjSetFindObj(0x50100, 0, 0x120), nullptr);
    EXPECT_NE(ObjSetFindObj(kProbe(1), 1, 0x120), nullptr);
    EXPECT_EQ(ObjSetFindObj(kProbe(3), 0, 0x130), nullptr) << "made after ObjSetBeginEntry: never evaluated";
    EXPECT_EQ(world.Entry(kProbe(3), 0, 0x130)->state, ObjSetEntry::kIdle);
}

TEST_F(ObjSetTest, CorruptFilesAddNothingAndLoopedParentsGiveNone)
{
    const fixtures::Bytes good = fixtures::BuildObi({At(kProbe(1), 0, 0), At(kProbe(2), 1, 0)}, {{0x40001, 0x120}});
    const struct {
        std::size_t at;
        std::uint32_t value;
        int width;
    } cases[] = {{fixtures::kObiCountField, 0xFFFFFFFF, 4},
                 {fixtures::kObiCountField, 3, 4},
                 {fixtures::kObiTableOffsetField, 0x7FFFFFF0, 4},
                 {fixtures::kObiTableCountField, 300, 2}};
    // Each case starts from a fresh copy of the good image and damages one field: a huge count, a
    // count of 3 for 2 records, a table offset far past the end, and 300 table rows where there is
    // one.
    for (const auto& c : cases) {
        fixtures::Bytes image = good;
        fixtures::SetLE(image, c.at, c.value, c.width);
        world.LoadRoomBytes(0x120, image);
        EXPECT_EQ(Used(), 0) << c.at;
        EXPECT_EQ(ObjSetManager::Get().fileRoom, -1);
    }

    ObiRecordSpec self = At(kProbe(1), 0, 0), a = At(kProbe(2), 1, 0), b = At(kProbe(3), 2, 0),
                  child = At(kProbe(4), 3, 0), parent = At(kProbe(5), 4, 0);
    // Three shapes are tried: an entry that names itself (1 to 1), a pair that name each other (2
    // to 3 and 3 to 2), and a plain child and parent (4 to 5).
    self.linkId = self.parentLinkId = 1;
    a.linkId = 2, a.parentLinkId = 3;
    b.linkId = 3, b.parentLinkId = 2;
    child.linkId = 4, child.parentLinkId = 5;
    parent.linkId = 5;
    world.LoadRoom(0x120, {self, a, b, child, parent});
    EXPECT_EQ(world.Entry(kProbe(1), 0)->parent, nullptr) << "its own link id";
    EXPECT_EQ(world.Entry(kProbe(2), 1)->parent, nullptr) << "a chain back to the child";
    EXPECT_EQ(world.Entry(kProbe(3), 2)->parent, nullptr);
    // The child comes before its parent in the file, so parents have to be looked up with the
    // whole room's records in place, not while reading one by one.
    EXPECT_EQ(world.Entry(kProbe(4), 3)->parent, world.Entry(kProbe(5), 4));
}

TEST_F(ObjSetTest, UnloadingRetiresAndUnlinksAndReloadingKeepsTheCollected)
{
    gGameProgress.checkpoint.stageAreaIndex = 2;
    const std::vector<ObiRecordSpec> records = {At(kProbe(1), 0, 0), At(0x90204, 1, 0), At(0x90006, 2, 0),
                                                At(kProbe(2), 3, 0)};
    world.LoadRoom(0x120, records);
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(40);
    cObj* kept = ObjSetFindObj(0x90204, 1, 0x120);
    cObj* taken = world.Entry(0x90006, 2)->object;
    ASSERT_NE(kept, nullptr);
    ASSERT_NE(taken, nullptr);
    taken->placementLink.MarkCollected();
    const int serial = world.Entry(0x90006, 2)->serial;
    // Marking writes two bit sets under the same serial: the one of the current run in the
    // checkpoint and the one of area 2, the current stageAreaIndex.
    EXPECT_TRUE(ProgressBits::Test(gGameProgress.checkpoint.runPlacementBits, serial));
    EXPECT_TRUE(ProgressBits::Test(gGameProgress.placementBits[2], serial));

    ObjSetUnloadRoom(0x120);
    // The object is read before another frame runs. Unloading retires it and cuts its link but
    // does not take it out of memory at once.
    EXPECT_TRUE(kept->IsRetired());
    EXPECT_FALSE(kept->placementLink.IsSet()) << "the registry's release clears the link";
    EXPECT_EQ(Used(), 0);

    world.LoadRoom(0x120, records);
    EXPECT_EQ(world.Entry(0x90006, 2)->serial, serial) << "the room's serials again";
    // The consumed flag is rebuilt from the progress bits when the room loads. That works only
    // because the room gets its old serials back; other serials would mark the wrong entries.
    EXPECT_NE(world.Entry(0x90006, 2)->flags & ObjSetEntry::kConsumed, 0u);
    EXPECT_EQ(world.Entry(0x90204, 1)->flags & ObjSetEntry::kConsumed, 0u);
    Begin();
    world.Frames(40);
    EXPECT_NE(ObjSetFindObj(0x90204, 1, 0x120), nullptr);
    EXPECT_EQ(world.Entry(0x90006, 2)->object, nullptr);

    // A new scene adds the area in the same order: the same serials.
    ObjSetShutdown();
    ASSERT_EQ(ObjSetStart(), 1);
    world.LoadRoom(0x120, records);
    EXPECT_EQ(world.Entry(0x90006, 2)->serial, serial);
    EXPECT_NE(world.Entry(0x90006, 2)->flags & ObjSetEntry::kConsumed, 0u);
}

TEST_F(ObjSetTest, AStaleLinkFindsNothing)
{
    world.LoadRoom(0x120, {At(kProbe(1), 0, 0)});
    world.MovePlayer(0, 0, 0);
    Begin();
    world.Frames(3);
    cObj* o = ObjSetFindObj(kProbe(1), 0, 0x120);
    ASSERT_NE(o, nullptr);
    // Unloading clears the link inside the object but cannot reach this copy, which goes on
    // pointing at the old entry's block.
    cObjSetLink copy = o->placementLink;
    EXPECT_NE(copy.GetRecord(), nullptr);
    ObjSetUnloadRoom(0x120);
    world.LoadRoom(0x130, {At(kProbe(1), 0, 0)});
    EXPECT_EQ(copy.GetRecord(), nullptr) << "the entry was removed, and its block taken again";
    EXPECT_EQ(copy.GetDropId(), -1);
    EXPECT_EQ(copy.GetStateByte(), 0);
    // Marking through the stale copy must do nothing. If it reached the new entry in the reused
    // block, a bit of the run would be set and the loop below would find it.
    copy.MarkCollected();
    for (std::uint32_t word : gGameProgress.checkpoint.runPlacementBits)
        EXPECT_EQ(word, 0u);
}

TEST_F(ObjSetTest, FileRoomTableNamesTheRoomOfBackgroundAndBreakablePacks)
{
    world.LoadRoom(0x120, {At(kProbe(1), 0, 0)}, {{0x40001, 0x121}, {0xC0040, -1}, {0x90005, 0x122}});
    const struct {
        int id;
        int room;
        int hook;
        int hookRoom;
    } cases[] = {{0x40001, 0x121, 1, 0x121}, {0xC0040, 0x120, 1, -1}, {0x90005, -1, 0, 0}, {0x40002, -1, 0, 0}};
    // A row holding a room gives that room in both functions. A row holding -1 gives the loaded
    // room 0x120 from ObjSetGetFileRoom, while the hook accepts the id and passes on -1. Id
    // 0x90005 is refused in spite of its row, and 0x40002 has no row; for both, room is still 0
    // after the hook.
    for (const auto& c : cases) {
        EXPECT_EQ(ObjSetGetFileRoom(c.id), c.room) << std::hex << c.id;
        int room = 0;
        EXPECT_EQ(ObjSetFileRoomHook(c.id, &room), c.hook) << std::hex << c.id;
        EXPECT_EQ(room, c.hookRoom) << std::hex << c.id;
    }
    ObjSetUnloadRoom(0x120);
    EXPECT_EQ(ObjSetGetFileRoom(0x40001), -1);
}

} // namespace
