// The layout file cache over a data folder: shared entries, the release
// countdown, the language folders, the load settings, the effect textures,
// full lists, bad files and the wait inside a task.

#include "LayoutTestSupport.h"

#include "fixtures/Ef2Writer.h"
#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/TaskManager.h"
#include "state/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using layout_test::SmallLayout;

// The fixture writes one small layout of two scenes, and the tests place it under the file names
// they need. A test adds its files, calls Start, makes requests and then runs Frame to let reads,
// binds, countdowns and frees move on. The cache's steps are spread over frames, so the number of
// Frame calls between two checks is part of what is tested.
class IdDataManagerTest : public layout_test::cLayoutCache {
protected:
    void SetUp() override
    {
        cLayoutCache::SetUp();
        small = fixtures::WriteIdd(SmallLayout()).bytes;
    }
    // A room counts as entered when the flag bit is set and the checkpoint names the room. This
    // changes game state alone; the room's load settings take effect when SelectRoomSettings is
    // called afterwards.
    static void EnterRoom(int room)
    {
        GameFlags::SetBits(2, 0x1000);
        gGameProgress.checkpoint.areaRoom = room;
    }
    // Clears the flag but leaves areaRoom as it was, so the flag is what decides whether the game
    // is in a room.
    static void LeaveRooms() { GameFlags::ClearBits(2, 0x1000); }
    // Gives -1 when the file manager has no request of that name, which keeps a forgotten file
    // apart from one that is still listed with 0 users.
    static int Users(const char* path)
    {
        const FileRequest* r = FileManager::FindByName(path);
        return r != nullptr ? r->users : -1;
    }

    fixtures::Bytes small;
};

// Follows one entry through its life. With the count at 0, the first pump marks it pending, the
// second and third leave it cached, the fourth unloads it, the fifth frees the entry and gives the
// file back, and after the sixth the file manager has dropped the file.
TEST_F(IdDataManagerTest, TwoRequestsShareOneEntryThatUnloadsOnTheThirdPumpAfterTheZero)
{
    AddLayout("id/us/gauge001.idd", small);
    Start();
    EXPECT_EQ(IdDataManager::Request(kIdKindGauge, 1), 1);
    EXPECT_EQ(IdDataManager::Request(kIdKindGauge, 1), 1);
    EXPECT_EQ(IdDataManager::CountEntries(0), 1);
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 1), 0) << "being read";
    ASSERT_GT(FramesUntilBound(kIdKindGauge, 1), 0);
    IdDataEntry* e = IdDataManager::Get(kIdKindGauge, 1);
    ASSERT_NE(e, nullptr);
    ASSERT_NE(e->data, nullptr);
    EXPECT_EQ(e->refCount, 2);
    EXPECT_STREQ(e->path, "id\\us\\gauge001.idd");
    EXPECT_EQ(e->ready, 1);
    EXPECT_EQ(e->SceneCount(), 2u);
    EXPECT_NE(e->FindScene(201), nullptr);
    // The texture bank is not a separate block: it points into the layout's own data, at the
    // offset the writer reported.
    EXPECT_EQ(e->bankSource, e->data + fixtures::WriteIdd(SmallLayout()).bank);
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 1), 1);
    EXPECT_EQ(LogLinesWith("id\\us\\gauge001.idd bound: scenes 2"), 1);
    // The second Request raised the entry's count and not the file's users, so two here does not
    // stand for the two requests.
    EXPECT_EQ(Users("id\\us\\gauge001.idd"), 2) << "the request and the bind";

    IdDataManager::Release(kIdKindGauge, 1);
    IdDataManager::Release(kIdKindGauge, 1);
    // One release more than there were requests; the count stops at 0.
    IdDataManager::Release(kIdKindGauge, 1);
    EXPECT_EQ(e->refCount, 0) << "never below 0";
    Frame();
    EXPECT_EQ(e->releasePending, 1) << "this pump saw the zero";
    EXPECT_EQ(e->ready, 0);
    // IsReady does not report the ready flag: it stays 1 for an entry whose flag the countdown has
    // cleared.
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 1), 1) << "still bound";
    Frame();
    Frame();
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1), e) << "two pumps on: still cached";
    Frame();
    // From here the entry can no longer be found and the next pump frees it, so e must not be read
    // again.
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1), nullptr) << "unloaded on the third";
    EXPECT_EQ(IdDataManager::IsCachedDone(kIdKindGauge, 1), 0);
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 1), 1) << "nothing cached";
    // Leaving the scene right after the unload must not give the file back early; the users drop
    // in the next pump.
    IdDataManager::LeaveScene();
    EXPECT_EQ(Users("id\\us\\gauge001.idd"), 2) << "a purge in the unloading pump keeps the file";
    Frame();
    EXPECT_EQ(IdDataManager::CountEntries(0), 0) << "freed by the next pump";
    EXPECT_EQ(Users("id\\us\\gauge001.idd"), 0) << "given back one pump after the unload";
    Frame();
    EXPECT_EQ(FileManager::FindByName("id\\us\\gauge001.idd"), nullptr) << "the file manager let it go";
}

// A new request before the unload clears the pending mark and sets the ready flag again, with the
// same data and no second read.
TEST_F(IdDataManagerTest, ARequestDuringTheCountdownKeepsTheEntryAndItsData)
{
    AddLayout("id/us/gauge001.idd", small);
    Start();
    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 1), 1);
    ASSERT_GT(FramesUntilBound(kIdKindGauge, 1), 0);
    IdDataEntry* e = IdDataManager::Get(kIdKindGauge, 1);
    const std::uint8_t* data = e->data;
    IdDataManager::Release(kIdKindGauge, 1);
    Frame();
    Frame();
    ASSERT_EQ(e->releasePending, 1);
    EXPECT_EQ(IdDataManager::Request(kIdKindGauge, 1), 1);
    EXPECT_EQ(e->releasePending, 0);
    EXPECT_EQ(e->ready, 1);
    // Six frames go past the point where an uncancelled countdown would have unloaded the entry.
    for (int i = 0; i < 6; ++i)
        Frame();
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1), e);
    EXPECT_EQ(e->data, data) << "no new read";
    EXPECT_EQ(rt.loadsStarted, 1);
}

// The language's own folder is tried first, then us, then jp. Language 0 goes straight to jp,
// which is why a file present in us alone gives it no path.
TEST_F(IdDataManagerTest, TheLanguageFolderFallsBackToUsThenJp)
{
    const struct {
        int language;
        std::vector<const char*> folders;
        const char* expected; // null: no path
    } cases[] = {
        {3, {"us"}, "id\\us\\gauge%03x.idd"},        {3, {"jp"}, "id\\jp\\gauge%03x.idd"},
        {3, {"gr", "us"}, "id\\gr\\gauge%03x.idd"},  {0, {"us"}, nullptr},
        {0, {"jp"}, "id\\jp\\gauge%03x.idd"},        {1, {"jp"}, "id\\jp\\gauge%03x.idd"},
        {2, {"us", "jp"}, "id\\us\\gauge%03x.idd"},  {6, {"it", "jp"}, "id\\it\\gauge%03x.idd"},
        {5, {}, nullptr},
    };
    // Each case gets its own file number, from 0x101 up, so that one case's folders cannot satisfy
    // another. Both loops start again from 0x100 and must count in the same way.
    int number = 0x100;
    for (const auto& c : cases) {
        char name[32];
        std::snprintf(name, sizeof name, "gauge%03x.idd", ++number);
        for (const char* folder : c.folders)
            AddLayout(std::string("id/") + folder + "/" + name, small);
    }
    Start();
    number = 0x100;
    for (const auto& c : cases) {
        ++number;
        char name[32];
        std::snprintf(name, sizeof name, "gauge%03x.idd", number);
        // Set after Start: the language is looked up when a path is made, so a change takes effect
        // at once.
        layout_test::gLanguage = c.language;
        char path[64];
        const int made = MakeLayoutPath(path, sizeof path, kIdKindGauge, number);
        if (c.expected == nullptr) {
            EXPECT_EQ(made, 0) << c.language << " " << name;
            EXPECT_EQ(LayoutFileExists(kIdKindGauge, number), 0);
            continue;
        }
        char want[64];
        std::snprintf(want, sizeof want, c.expected, number);
        EXPECT_EQ(made, 1) << c.language << " " << name;
        EXPECT_STREQ(path, want) << c.language;
        EXPECT_EQ(LayoutFileExists(kIdKindGauge, number), 1);
    }
    char tiny[8];
    // Two different limits: a size of 7 is refused outright, while 8 is accepted as a size but
    // cannot hold the path.
    EXPECT_EQ(MakeLayoutPath(tiny, 7, kIdKindGauge, 0x101), 0) << "under 8 characters";
    EXPECT_EQ(MakeLayoutPath(tiny, sizeof tiny, kIdKindGauge, 0x101), 0) << "no room for the name";
}

TEST_F(IdDataManagerTest, KindZeroIgnoresTheNumberAndKindFiveIsNamedByTheObjectId)
{
    char name[32];
    ASSERT_EQ(MakeLayoutName(name, sizeof name, kIdKindCore, 7), 1);
    EXPECT_STREQ(name, "core");
    // The digits in the name are the low four hex digits of the object id, so 0x61101 ends in
    // 1101.
    ASSERT_EQ(MakeLayoutName(name, sizeof name, kIdKindObject, 0x61101), 1);
    EXPECT_STREQ(name, "et1101");
    ASSERT_EQ(MakeLayoutName(name, sizeof name, kIdKindSubScreen, 0x39), 1);
    EXPECT_STREQ(name, "subscr039");
    EXPECT_EQ(MakeLayoutName(name, sizeof name, kIdKindNone, 0), 0) << "no such kind";
    EXPECT_EQ(MakeLayoutName(name, sizeof name, kIdKindObject, 0x110000), 0);

    AddLayout("id/jp/core.idd", small);
    Start();
    // Number 7 still reaches the one core file, and the same number finds its entry again below.
    ASSERT_EQ(IdDataManager::Request(kIdKindCore, 7), 1);
    ASSERT_GT(FramesUntilBound(kIdKindCore, 7), 0);
    const IdDataEntry* e = IdDataManager::Get(kIdKindCore, 7);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->path, "id\\jp\\core.idd");
    EXPECT_NE(e->data, nullptr);
    EXPECT_EQ(LogLinesWith("id\\us\\core.idd missing: reading id\\jp\\core.idd"), 1);
    EXPECT_EQ(LogLinesWith("id\\jp\\core.idd bound: scenes 2"), 1);
}

// A refused request must leave nothing behind in either list.
TEST_F(IdDataManagerTest, KindFourAndMissingFilesAreRefusedWithoutAnEntry)
{
    AddLayout("id/us/eff000.idd", small);
    Start();
    // The file exists in the us folder, so the refusal comes from the kind and not from a missing
    // file.
    EXPECT_EQ(IdDataManager::Request(kIdKindEff, 0), 0) << "kind 4 comes only from an effect bank";
    EXPECT_EQ(IdDataManager::Request(kIdKindGauge, 0x77), 0);
    EXPECT_EQ(IdDataManager::CountEntries(0) + IdDataManager::CountEntries(1), 0);
    EXPECT_EQ(LogLinesWith("gauge077.idd is in no language folder (id\\us\\gauge077.idd missing, id\\jp\\gauge077.idd)"), 1);
    // A result of 1 means that no read is being waited for, not that a layout is there; Get tells
    // the two apart.
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 0x55), 1) << "never requested";
    EXPECT_EQ(IdDataManager::RequestAndWait(kIdKindGauge, 0x77), 0);
}

// Uses no fixture, so the manager has not been started. IsReady gives 0 here, whereas a started
// manager gives 1 for a layout it does not hold.
TEST(IdDataManagerStopped, EveryOperationGivesNothing)
{
    // Stops the test if something before it left the manager running, as the checks below would
    // then mean nothing.
    ASSERT_EQ(IdDataManager::IsStarted(), 0);
    EXPECT_EQ(IdDataManager::Request(kIdKindGauge, 1), 0);
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 1), 0);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1), nullptr);
    EXPECT_EQ(IdDataManager::RegisterData(kIdKindGauge, 1, "x", 1), 0);
    EXPECT_EQ(IdDataManager::AddRef(kIdKindGauge, 1), 0);
    IdDataManager::Release(kIdKindGauge, 1);
    IdDataManager::Update();
    IdDataManager::Purge();
    EXPECT_EQ(IdDataManager::GetEntryHeap(), nullptr);
}

TEST_F(IdDataManagerTest, AFullListStartsNoReadAndTheEntryHeapHoldsBothLists)
{
    AddLayout("id/us/gauge001.idd", small);
    Start();
    for (int n = 0; n < IdDataManager::kLayoutEntries; ++n)
        ASSERT_EQ(IdDataManager::RegisterData(kIdKindSubScreen, n, small.data(), small.size()), 1) << n;
    // A layout that is already cached needs no free place: its count goes up even though the list
    // is full.
    EXPECT_EQ(IdDataManager::RegisterData(kIdKindSubScreen, 3, small.data(), small.size()), 1) << "a cached one";
    EXPECT_EQ(IdDataManager::Get(kIdKindSubScreen, 3)->refCount, 2);
    EXPECT_EQ(IdDataManager::Request(kIdKindGauge, 1), 0);
    // The full list is noticed before the file is asked for; otherwise a read would run with no
    // entry to own it.
    EXPECT_EQ(FileManager::FindByName("id\\us\\gauge001.idd"), nullptr) << "no untracked read";
    EXPECT_EQ(LogLinesWith("the layout list is full (32): layout 1:1 refused"), 1);
    EXPECT_EQ(IdDataManager::RegisterData(kIdKindSubScreen, 99, small.data(), small.size()), 0);

    fixtures::Ef2Spec bank;
    // The loop includes its upper bound to make one texture too many: keys 0 to 96 for 96 places.
    for (std::uint32_t k = 0; k <= IdDataManager::kEffectEntries; ++k)
        bank.textures.push_back({k, fixtures::IddTestBank({{4, 4}})});
    const fixtures::Bytes eff = fixtures::BuildEf2(bank);
    // Registering still succeeds when the list fills up partway; the textures that fit are kept
    // and the rest are logged.
    EXPECT_EQ(IdDataManager::RegisterData(kIdKindEff, 0, eff.data(), eff.size()), 1);
    EXPECT_EQ(IdDataManager::CountEntries(1), IdDataManager::kEffectEntries);
    EXPECT_EQ(IdDataManager::Get(kIdKindEff, IdDataManager::kEffectEntries), nullptr) << "the 97th";
    EXPECT_EQ(LogLinesWith("the effect texture list is full: textures 96 to 96 not registered"), 1);

    const std::size_t perEntry = Hw::cHeapOs::RawSize(sizeof(IdDataEntry), Hw::kObjectAlignment);
    // The two lists hold 32 and 96 entries, 128 together, each counted at the size it takes in the
    // heap and not just the size of the struct.
    EXPECT_EQ(IdDataManager::EntryHeapSize(), 128 * perEntry);
    // 0x6000 is 24576, or 192 bytes for each of 128 entries, so this expects an entry to be larger
    // than 192 bytes.
    EXPECT_GT(128 * sizeof(IdDataEntry), 0x6000u) << "pointer-sized entries outgrow the 32-bit budget";
    auto* heap = static_cast<Hw::cHeapOs*>(IdDataManager::GetEntryHeap());
    EXPECT_GE(heap->GetSize(), IdDataManager::EntryHeapSize());
    EXPECT_GE(heap->GetFree(), 0) << "all 128 entries within the budget";
}

TEST_F(IdDataManagerTest, EffectBankTexturesBecomeKindFourEntriesNumberedByTheirKeys)
{
    fixtures::Ef2Spec spec;
    // The keys have gaps, so numbering entries by position would fail the lookup of 9. Widths
    // follow the key too: 40, 80 and 104.
    for (std::uint32_t k : {4u, 9u, 12u})
        spec.textures.push_back({k, fixtures::IddTestBank({{8 * (k + 1), 8}})});
    fixtures::Ef2Layout where;
    const fixtures::Bytes eff = fixtures::BuildEf2(spec, &where);
    Start();
    EXPECT_EQ(IdDataManager::RegisterData(kIdKindEff, 0, eff.data(), eff.size()), 1);
    EXPECT_EQ(IdDataManager::CountEntries(1), 3);
    const IdDataEntry* e = IdDataManager::Get(kIdKindEff, 9);
    ASSERT_NE(e, nullptr);
    // Key 9 is the second texture, hence index 1 in the writer's list of bank offsets. The entry
    // points into the caller's buffer, which must therefore outlive it.
    EXPECT_EQ(e->bankSource, eff.data() + where.banks[1]);
    // The size runs from this bank to the end of the whole image, so it also takes in the banks
    // that follow.
    EXPECT_EQ(e->bankSize, eff.size() - where.banks[1]);
    EXPECT_EQ(e->ready, 1);
    EXPECT_EQ(e->request, 0);
    EXPECT_EQ(e->FindScene(0), nullptr) << "a bank has no scenes";
    EXPECT_EQ(IdDataManager::AddEffectBank(eff.data(), eff.size()), 1);
    EXPECT_EQ(IdDataManager::CountEntries(1), 3) << "found again";
    // Adding the same bank again finds the entries by key and adds a reference to each.
    EXPECT_EQ(e->refCount, 2);
    EXPECT_EQ(IdDataManager::RegisterData(kIdKindEff, 0, small.data(), small.size()), 0) << "not an EF2 bank";
    EXPECT_EQ(IdDataManager::AddEffectBank(eff.data(), 60), 0) << "cut: the block's check refuses it";
}

TEST_F(IdDataManagerTest, ABadFileIsReadButNeverBound)
{
    fixtures::Bytes bad = small;
    // The scene table's offset is set far past the end of the file, so the bind has to refuse it
    // without following it.
    fixtures::SetLE32(bad, Idd::kSceneTableAt, 0xfffffff0u);
    AddLayout("id/us/gauge002.idd", bad);
    Start();
    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 2), 1);
    ASSERT_GT(FramesUntilBound(kIdKindGauge, 2), 0);
    // More frames after the refusal would bring out a bind that is tried, and logged, again on
    // every pump.
    for (int i = 0; i < 5; ++i)
        Frame();
    const IdDataEntry* e = IdDataManager::Get(kIdKindGauge, 2);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->data, nullptr);
    EXPECT_EQ(e->ready, 0);
    EXPECT_EQ(e->FindScene(201), nullptr) << "its scenes are unavailable";
    EXPECT_EQ(IdDataManager::IsReady(kIdKindGauge, 2), 1) << "the read has ended";
    EXPECT_EQ(LogLinesWith("id\\us\\gauge002.idd refused: scene table"), 1) << "one line, not one a frame";
    // The result is the entry's ready flag, which a refused file never gets, even though IsReady
    // gives 1 for it.
    EXPECT_EQ(IdDataManager::RequestAndWait(kIdKindGauge, 2), 0) << "its ready flag";
}

// A heap passed by the caller wins, then the heap in the matching load setting, then the layout
// file heap. A row without a heap, as for 0x31, falls through to that default.
TEST_F(IdDataManagerTest, HeapsComeFromTheCallerTheLoadSettingsOrTheLayoutDefault)
{
    for (const char* name : {"gauge030", "gauge031", "gauge040", "gauge001", "cockpit030"})
        AddLayout(std::string("id/us/") + name + ".idd", small);
    Start();
    Hw::cHeap* mine = Hw::GetGameHeap(Hw::kHeapCore);
    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 0x30), 1);
    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 0x31), 1);
    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 0x40, mine), 1);
    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 1), 1);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 0x30)->heap, Hw::GetGameHeap(Hw::kHeapObject));
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 0x31)->heap, Hw::GetGameHeap(Hw::kHeapLayoutFile))
        << "its row names room 0x532, which no slot holds";
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 0x40)->heap, mine);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1)->heap, Hw::GetGameHeap(Hw::kHeapLayoutFile));
    EnterRoom(0x300);
    // The room's list is picked here and not inside Request, so it has to come after EnterRoom and
    // before the request.
    IdDataManager::SelectRoomSettings();
    ASSERT_EQ(IdDataManager::Request(kIdKindCockpit, 0x30), 1);
    EXPECT_EQ(IdDataManager::Get(kIdKindCockpit, 0x30)->heap, Hw::GetGameHeap(Hw::kHeapScroll)) << "the room's row";
    IdDataManager::LeaveScene();
    LeaveRooms();
}

// The same key is looked up from different rooms. For 1:0x31, room 0xf00 has a row in its own
// list, with the scroll heap and room -1, while room 0x110 has none and gets the table's row with
// room 0x532.
TEST_F(IdDataManagerTest, TheRoomListIsSearchedBeforeTheTable)
{
    Start();
    const struct {
        int room;
        int kind, number;
        Hw::eGameHeap heap; // kGameHeapCount: none
        int slotRoom;       // -2: no row at all
    } cases[] = {
        {0x5a0, 3, 0x30, Hw::kHeapObject, -1},     {0x300, 3, 0x30, Hw::kHeapScroll, -1},
        {0x110, 3, 0x30, Hw::kGameHeapCount, -2},  {0xa50, 6, 0x900, Hw::kGameHeapCount, 0xa50},
        {0x110, 6, 0x900, Hw::kGameHeapCount, 0x0}, {0xf00, 1, 0x31, Hw::kHeapScroll, -1},
        {0x110, 1, 0x31, Hw::kGameHeapCount, 0x532}, {0xf00, 0, 0, Hw::kHeapCore, -1},
        {0x005, 9, 0x500, Hw::kGameHeapCount, 0x005}, {0x005, 9, 0, Hw::kGameHeapCount, 0x000},
    };
    for (const auto& c : cases) {
        EnterRoom(c.room);
        IdDataManager::SelectRoomSettings();
        const IdLoadSetting* row = IdDataManager::FindLoadSetting(c.kind, c.number);
        // The row is read after the scene has been left, so a row that was found must stay valid
        // beyond the selection.
        IdDataManager::LeaveScene();
        if (c.slotRoom == -2) {
            EXPECT_EQ(row, nullptr) << std::hex << c.room;
            continue;
        }
        ASSERT_NE(row, nullptr) << std::hex << c.room << " " << c.kind << ":" << c.number;
        // A row may name no heap at all; it then holds null, which the cases write as
        // kGameHeapCount.
        EXPECT_EQ(row->heap, c.heap == Hw::kGameHeapCount ? nullptr : Hw::GetGameHeap(c.heap)) << std::hex << c.room;
        EXPECT_EQ(row->room, c.slotRoom) << std::hex << c.room;
        EXPECT_EQ(row->flags, 0u);
    }
    // A scene in a room without a list, after one in 0xf00, sees the table.
    EnterRoom(0xf00);
    // Room 0xf00 has its own row for 1:0x31, so a list left over from it would show up in the
    // lookup made from room 0x120.
    IdDataManager::SelectRoomSettings();
    IdDataManager::LeaveScene();
    EnterRoom(0x120);
    IdDataManager::SelectRoomSettings();
    EXPECT_EQ(IdDataManager::FindLoadSetting(1, 0x31)->room, 0x532);
    LeaveRooms();
    // Selecting again outside any room leaves no room list in force, although areaRoom still holds
    // the last room.
    IdDataManager::SelectRoomSettings();
    EXPECT_EQ(IdDataManager::FindLoadSetting(1, 0x31)->room, 0x532) << "outside a room: -1 has no list";

    int rows = 0;
    // Every row is compared with the rows before it, up to the end mark of kind -1, which is not
    // counted. Two rows with one key would leave one of them out of reach.
    for (const IdLoadSetting* r = IdLoadSettingTable; r->kind != -1; ++r, ++rows)
        for (const IdLoadSetting* s = IdLoadSettingTable; s != r; ++s)
            EXPECT_FALSE(s->kind == r->kind && s->number == r->number) << "key twice: " << r->kind << ":" << r->number;
    EXPECT_EQ(rows, 64);
}

TEST_F(IdDataManagerTest, ResetForgetsTheDataOnceAndReplaceSwapsReferences)
{
    AddLayout("id/us/gauge001.idd", small);
    AddLayout("id/us/gauge002.idd", small);
    Start();
    ASSERT_EQ(IdDataManager::RegisterData(kIdKindSubScreen, 1, small.data(), small.size()), 1);
    IdDataEntry* e = IdDataManager::Get(kIdKindSubScreen, 1);
    // The argument is the pump number that is stored. Reset(9) below finds the entry already dead
    // and leaves the 7 in place.
    e->Reset(7);
    EXPECT_EQ(e->data, nullptr);
    EXPECT_EQ(e->dead, 1);
    EXPECT_EQ(e->kind, kIdKindNone);
    EXPECT_EQ(e->number, -1);
    EXPECT_EQ(e->heldRequest, 0) << "data from the caller: no file to give back";
    EXPECT_EQ(e->refCount, 1) << "the count is kept";
    e->Reset(9);
    EXPECT_EQ(e->resetPump, 7u) << "a second reset changes nothing";
    // A dead entry is freed even though its count is still 1, so e must not be used after this
    // frame.
    Frame();
    EXPECT_EQ(IdDataManager::CountEntries(0), 0);

    ASSERT_EQ(IdDataManager::Request(kIdKindGauge, 1), 1);
    EXPECT_EQ(IdDataManager::Replace(kIdKindGauge, 1, kIdKindGauge, 1), 1);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1)->refCount, 1) << "the same: nothing changes";
    // A swap takes one reference from the old layout and requests the new one: 1 drops to 0 and 2
    // starts at 1.
    EXPECT_EQ(IdDataManager::Replace(kIdKindGauge, 1, kIdKindGauge, 2), 1);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1)->refCount, 0);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 2)->refCount, 1);
    // AddRef brings an entry back from 0 while it is cached, but it does not load anything: number
    // 3, which is not cached, gives 0.
    EXPECT_EQ(IdDataManager::AddRef(kIdKindGauge, 1), 1);
    EXPECT_EQ(IdDataManager::Get(kIdKindGauge, 1)->refCount, 1);
    EXPECT_EQ(IdDataManager::AddRef(kIdKindGauge, 3), 0);
}

TEST_F(IdDataManagerTest, RequestAndWaitSleepsTheTaskUntilTheFileIsBound)
{
    AddLayout("id/us/gauge001.idd", small);
    AddLayout("id/us/gauge002.idd", small);
    Start();
    // There is no task to put to sleep here, so the call returns without the file. It uses
    // gauge002 to leave gauge001 unread for the real wait below.
    EXPECT_EQ(IdDataManager::RequestAndWait(kIdKindGauge, 2), 0) << "outside a task: no wait";
    ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
    {
        // The inner block ends the task manager's life before ThreadShutdown takes the threads
        // away.
        TaskManager tasks;
        ASSERT_EQ(tasks.Startup(2, 256 * 1024, Hw::GetGameHeap(Hw::kHeapGlobal), "LayoutWait"), 1);
        // Static, so that the captureless lambda can write to it. It is set again on the next line
        // because a static is initialised once, which matters when the test is run repeatedly in
        // one process.
        static int result = -1;
        result = -1;
        tasks.CreateTask([](void*) { result = IdDataManager::RequestAndWait(kIdKindGauge, 1); }, nullptr, 0, -1);
        int passes = 0;
        // The task and the cache take turns: Run lets the task go on until it sleeps, and Frame
        // moves the read forward. The pass limit turns a wait that never ends into a failed check.
        for (; result == -1 && passes < kFrameLimit; ++passes) {
            tasks.Run();
            Frame();
        }
        EXPECT_EQ(result, 1);
        EXPECT_GT(passes, 1) << "the task slept while the file was read";
        EXPECT_NE(IdDataManager::Get(kIdKindGauge, 1)->data, nullptr);
        tasks.Shutdown();
    }
    ThreadShutdown();
}

} // namespace
