// Object ids and names, the load area of a pack, and whole sets of object
// packs loaded through the file manager in a simulated frame loop.

#include "ScriptedArchiveRuntime.h"

#include "file/ArchiveBinder.h"
#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/ObjFileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"
#include "platform/os/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::DataDirBuilder;
using fixtures::WorkingDirectoryGuard;

// Bounds the frame loops, so a load that never finishes shows up as a failed expectation.
constexpr int kFrameLimit = 2000;

// An id is the kind in the upper part and a 16 bit number in the lower: "pl0010" is kind 1 with
// 0x0010, giving 0x10010, and "ct00ff" is kind 0x10, giving 0x1000ff. Parsing takes lower case
// only and exactly four hex digits.
TEST(ObjectIdTest, NamesAndPaths)
{
    EXPECT_EQ(ObjectNameToId("pl0010"), 0x10010);
    EXPECT_EQ(ObjectNameToId("ct00ff"), 0x1000ff);
    for (const char* bad : {"PL0010", "pl00G0", "??0001", "zz0001", "pl001", "", "p"})
        EXPECT_EQ(ObjectNameToId(bad), -1) << bad;

    char name[16];
    // Seven bytes are just enough for six characters and the terminator, and a size of 6 is
    // refused below.
    ASSERT_EQ(MakeObjectName(name, 7, 0x20604), 1);
    EXPECT_STREQ(name, "em0604");
    // A kind without a prefix is still given a name, with question marks, but ObjectNameToId does
    // not read that name back.
    ASSERT_EQ(MakeObjectName(name, sizeof name, 0xe0001), 1);
    EXPECT_STREQ(name, "??0001");
    EXPECT_EQ(MakeObjectName(name, 6, 0x10010), 0);
    EXPECT_EQ(MakeObjectName(name, sizeof name, 0x110000), 0);
    EXPECT_EQ(MakeObjectName(name, sizeof name, -1), 0);

    char path[32];
    ASSERT_EQ(MakeObjectPackPath(path, sizeof path, 0x10010), 1);
    EXPECT_STREQ(path, "pl\\pl0010.dat");
    ASSERT_EQ(MakeObjectPackName(path, sizeof path, 0x1000ab), 1);
    EXPECT_STREQ(path, "ct00ab.dat");
    EXPECT_EQ(MakeObjectPackPath(path, sizeof path, 0xe0001), 0) << "kind outside the table";
    EXPECT_EQ(MakeObjectPackPath(path, sizeof path, -1), 0);
    // The path "pl\pl0010.dat" has 13 characters and needs 14 bytes.
    EXPECT_EQ(MakeObjectPackPath(path, 13, 0x10010), 0) << "no room for the terminator";
    const struct {
        int id;
        std::size_t size;
        const char* path; // null: refused
    } paths[] = {{0x2abcd, 14, "em\\emabcd.dat"}, {0x5ffff, 32, "gm\\gmffff.dat"}, {0x100000, 32, "ct\\ct0000.dat"},
                 {0x20000, 14, "em\\em0000.dat"}, {0xf0001, 32, nullptr}, {0x20001, 0, nullptr}};
    for (const auto& p : paths) {
        // The filled buffer shows that a refusal writes nothing, neither a partial path nor a
        // terminator.
        char out[32] = "untouched";
        EXPECT_EQ(MakeObjectPackPath(out, p.size, p.id), p.path != nullptr ? 1 : 0) << std::hex << p.id;
        EXPECT_STREQ(out, p.path != nullptr ? p.path : "untouched") << std::hex << p.id;
    }
    // Ten characters and the terminator fill this buffer exactly, and a size of 10 must be refused
    // without changing it.
    char file[11] = "untouched";
    ASSERT_EQ(MakeObjectPackName(file, sizeof file, 0x30a0f), 1);
    EXPECT_STREQ(file, "wp0a0f.dat");
    EXPECT_EQ(MakeObjectPackName(file, 10, 0x30a0f), 0);
}

// Selecting a room that has no row is not an error and does not clear the choice, so the table of
// the room before stays in force.
TEST(ObjFileManagerAreaTable, FirstRowOfTheRoomWinsAndAnUnknownRoomKeepsTheTable)
{
    // With null set, Get still returns tables, and these are the ones counted here. The closing
    // row with room -1 is not part of the count.
    ObjPackTables::Set(nullptr);
    int rows = 0;
    for (const cObjStageTable* t = ObjPackTables::Get().stageTables; t->room != -1; ++t)
        ++rows;
    EXPECT_EQ(rows, 30);
    ObjFileManager::Reset();
    EXPECT_EQ(ObjFileManager::CurrentStageTable(), nullptr);
    ObjFileManager::SelectStageTable(0x500);
    ASSERT_NE(ObjFileManager::CurrentStageTable(), nullptr);
    EXPECT_EQ(ObjFileManager::CurrentStageTable()->room, 0x500);
    ObjFileManager::SelectStageTable(0x777);
    ASSERT_NE(ObjFileManager::CurrentStageTable(), nullptr);
    EXPECT_EQ(ObjFileManager::CurrentStageTable()->room, 0x500) << "a room in no row keeps the table";
    ObjFileManager::SelectStageTable(0xa80);
    EXPECT_EQ(ObjFileManager::CurrentStageTable()->room, 0xa80);
    // The selected table outlives this test unless it is reset.
    ObjFileManager::Reset();
}

// IsResidentObjectId answers 1 for ids that need no pack. That can come from the kind as a whole,
// as with 0, 8 and 0x10, or from a single entry in the no-pack list. The negative id -1 counts as
// needing none.
TEST(ObjectIdTest, PackRuleAndSubstitution)
{
    const struct {
        int id;
        int noPack;
    } cases[] = {{0x5, 1}, {0xffff, 1}, {0x10000, 0}, {0x80001, 1}, {0x8ffff, 1}, {0x90008, 0},
                 {0x100005, 1}, {0x10ffff, 1}, {0x110000, 0}, {-1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(IsResidentObjectId(c.id), c.noPack) << std::hex << c.id;
    for (const int id : {0x60000, 0x70000, 0xa0f2f, 0x90250, 0x5013f})
        EXPECT_EQ(IsResidentObjectId(id), 1) << std::hex << id << " is in the no-pack list";
    for (const int id : {0x20030, 0x60007, 0xa0004, 0xb0704, 0x90002})
        EXPECT_EQ(IsResidentObjectId(id), 0) << std::hex << id;
    // The list ends with -1, so the loop counts entries up to that mark.
    int listed = 0;
    for (const int* p = ObjPackTables::Get().noPackIds; *p != -1; ++p)
        ++listed;
    EXPECT_EQ(listed, 350);

    // The hooks read these; a repeat of the test starts them afresh.
    static int mode, swap;
    mode = swap = 0;
    ObjectId::SetHooks({[] { return mode; }, [] { return swap; }});
    EXPECT_EQ(RemapObjectId(0x60060), 0x60060) << "no mode";
    mode = 1;
    // With mode on, the first table turns 0x60060 into 0x60070. Once swap is on as well, the
    // second table is applied to that result and gives 0x60060 again.
    EXPECT_EQ(RemapObjectId(0x60060), 0x60070);
    EXPECT_EQ(RemapObjectId(0x10012), 0x1004c);
    EXPECT_EQ(UnmapObjectId(0x1004c), 0x10012);
    // An id that no table produces comes back unchanged.
    EXPECT_EQ(UnmapObjectId(0x20010), 0x20010);
    swap = 1;
    EXPECT_EQ(RemapObjectId(0x60060), 0x60060) << "the second table turns it back";
    EXPECT_EQ(UnmapObjectId(0x60060), 0x60060) << "produced by the second table";
    // mode is still 1 here, so the unchanged id below shows that the hooks are really gone.
    ObjectId::ResetHooks();
    EXPECT_EQ(RemapObjectId(0x10012), 0x10012);
}

// Runs the object file manager on the real file system, registry and file manager, with small
// tables in place of the built-in ones and a scripted archive runtime that can make chosen files
// fail. Time advances only when a test or a hook calls Frame.
class ObjFileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(64u << 20));
        // A new area may already count some bytes as used, so its starting value is kept and the
        // leak checks compare with that, not with zero.
        for (int i = 0; i < kLoadAreaCount; ++i) {
            ASSERT_EQ(areas[i].Create(64u << 10, &heap), 1);
            baseline[i] = areas[i].GetUsedSize();
        }
        ASSERT_EQ(room.Create(64u << 10, &heap), 1);
        // Each pack holds one member of 100 bytes and is loaded with a rounded size of 4096. There
        // is no file for em0020, em0030 or em0099, and em0098 exists only inside late.cpk.
        for (const char* name :
             {"em\\em0010.dat", "em\\em0011.dat", "em\\em0012.dat", "em\\em0050.dat", "pl\\pl0010.dat"})
            dir.AddFile(name, fixtures::BuildDat({{"a.mot", "mot", fixtures::Bytes(100, 7)}}));
        // An archive a test may mount later, with the pack em0050 would
        // take when it exists.
        dir.AddFile("late.cpk", "cpk");
        const fixtures::Bytes late = fixtures::BuildDat({{"b.mot", "mot", fixtures::Bytes(100, 9)}});
        rt.archives["late.cpk"] = {{"em\\em0098.dat", std::string(late.begin(), late.end())}};
        // The runtime is put in place before the file system starts, and TearDown withdraws it
        // only after the shutdown.
        Hw::SetArchiveRuntime(&rt);
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileManager::Startup(16), 1);
        FileManager::cHooks fileHooks = {};
        fileHooks.pumpFileSystem = Hw::FileSystemServer;
        FileManager::SetHooks(fileHooks);
        ObjPackTables::Set(&tables);
        // The area for weapon 0x30031 is not among these, so its request is refused. The rollback
        // test depends on that.
        for (int a : {kAreaCore, kAreaPlayer, kAreaObject, kAreaScroll, kAreaIdFile})
            ObjFileManager::SetLoadArea(a, &areas[a]);
        // These counters are static and keep their values between tests, so each test starts them
        // at zero.
        gSuspends = 0;
        gEnds = 0;
        ObjFileManager::cHooks hooks = {};
        hooks.waitFrame = Frame;
        // Stands in for the suspended game: it runs frames until CheckPending clears the pending
        // id. CheckPending comes after Frame so that it sees what that frame finished, and the
        // limit ends the loop if the load never does.
        hooks.requestSuspend = [] {
            ++gSuspends;
            for (int n = 0; n < kFrameLimit && ObjFileManager::GetPendingId() != -1; ++n) {
                Frame();
                ObjFileManager::CheckPending();
            }
        };
        hooks.endSuspend = [] { ++gEnds; };
        // Only room 0x321 has a heap. It is reached through the static gRoom because the lambda
        // captures nothing and cannot name the member.
        hooks.roomArea = [](int r) -> Hw::cHeap* { return r == 0x321 ? gRoom : nullptr; };
        // The comma expression stores -1 and then returns 1, meaning that the hook has an answer.
        // With -1 the pack goes to the current room, so 0x40002 lands in 0x321. Other ids get 0
        // and follow the usual rules.
        hooks.fileRoom = [](int id, int* out) { return id == 0x40002 ? (*out = -1, 1) : 0; };
        hooks.currentRoom = [] { return 0x321; };
        ObjFileManager::SetHooks(hooks);
        gRoom = &room;
        ASSERT_EQ(ObjFileManager::Init(), 1);
    }
    // Goes from the top layer down. Object requests are dropped while the file manager still
    // exists, and the areas are destroyed only after the file manager and the file system that use
    // them have shut down.
    void TearDown() override
    {
        ObjFileManager::Reset();
        ObjFileManager::ResetHooks();
        for (int a = 0; a < kLoadAreaCount; ++a)
            ObjFileManager::SetLoadArea(a, nullptr);
        ObjPackTables::Set(nullptr);
        FileManager::Shutdown();
        FileManager::ResetHooks();
        FileRegistry::Destroy();
        Hw::FileSystemShutdown();
        Hw::SetArchiveRuntime(nullptr);
        for (Hw::cHeapVariable& a : areas)
            a.Destroy();
        room.Destroy();
    }
    // The file system goes first, so a read that ends in this step can be picked up by the file
    // manager in the same frame.
    static void Frame()
    {
        Hw::FileSystemServer();
        FileManager::Update();
    }
    // Returns the number of frames run, at least 1, or -1 at the limit. Ready only means that the
    // set has finished, so a failed load also ends the wait and callers must check the outcome
    // themselves.
    static int RunUntilReady(int id, int variant)
    {
        for (int n = 1; n <= kFrameLimit; ++n) {
            Frame();
            if (ObjFileManager::IsReady(id, variant))
                return n;
        }
        return -1;
    }
    static int Users(const char* path)
    {
        return FileManager::GetUsersByName(path);
    }

    static inline int gSuspends = 0;
    static inline int gEnds = 0;
    static inline Hw::cHeap* gRoom = nullptr;

    // em0010 needs em0011, et0005 (no pack) and em0012; em0020 fails at its
    // third dependency (a weapon whose area is not set up).
    static constexpr cObjDependency kDeps[] = {
        {0x20010, -1, {0x20011, 0x60005, 0x20012}},
        {0x20020, 3, {0x20012}},
        {0x20020, -1, {0x20011, 0x20012, 0x30031, 0x20013}},
        {0x20030, -1, {0x20011, 0x20099}},
        // em0050 needs em0011; em0012 comes along when it exists, em0098
        // never does and et0005 has no pack.
        {0x20050, -1, {0x20011}, {0x20098, 0x60005, 0x20012}},
        {-1, -1, {}},
    };
    static constexpr int kNoPack[] = {0x60005, -1};
    // em0011 goes to the core area and is allocated from the top, and em0012 goes to the heap of
    // room 0x321. The stage row for 0x500 names em0012 again with another area, which sets the two
    // tables against each other.
    static constexpr cObjLoadRecord kCommon[] = {{0x20011, kAreaCore, -1, kLoadRecordFromTop},
                                                 {0x20012, kAreaNone, 0x321, 0},
                                                 {-1, kAreaNone, -1, 0}};
    static constexpr cObjLoadRecord kStage[] = {{0x20012, kAreaScroll, -1, 0}, {-1, kAreaNone, -1, 0}};
    static constexpr cObjStageTable kStages[] = {{0x500, kStage}, {-1, nullptr}};
    // Holds one id with a pack and one without, so loading the resident set has to pass over an id
    // that has nothing to load.
    static constexpr int kResident[] = {0x10010, 0x60005, -1};
    static constexpr cObjPackTables tables = {kDeps, kNoPack, kCommon, nullptr, kStages, nullptr, nullptr, kResident, 0};

    WorkingDirectoryGuard cwd;
    // Declared before the areas and the room because they are created from it, which also means it
    // is destroyed after them.
    Hw::cHeapSystem heap;
    Hw::cHeapVariable areas[kLoadAreaCount];
    std::size_t baseline[kLoadAreaCount] = {};
    Hw::cHeapVariable room;
    DataDirBuilder dir;
    test::cScriptedArchiveRuntime rt;
};

// Most rows are decided by the kind and the number, such as 0x10010 for the player area and
// 0x10011 for the object area. The last two come from the common records, and 0x40002 from the
// hook. Both query functions must agree on the area for each id.
TEST_F(ObjFileManagerTest, LoadAreaFollowsRecordsPlacementAndKind)
{
    const struct {
        int id;
        Hw::cHeap* area;
        int room;
        int top;
    } cases[] = {
        {0x10010, &areas[kAreaPlayer], -1, 0}, {0x10011, &areas[kAreaObject], -1, 0},
        {0x30020, &areas[kAreaPlayer], -1, 0}, {0x30030, &areas[kAreaObject], -1, 0},
        {0x30031, nullptr, -1, 0},             {0x30100, &areas[kAreaObject], -1, 0},
        {0x40001, &areas[kAreaScroll], -1, 0}, {0x40002, &room, 0x321, 0},
        {0xa0001, &areas[kAreaIdFile], -1, 0}, {0xd0001, &areas[kAreaIdFile], -1, 0},
        {0x20011, &areas[kAreaCore], -1, 1},   {0x20012, &room, 0x321, 0},
    };
    for (const auto& c : cases) {
        Hw::cHeap* area = nullptr;
        // The starting values 0 and -1 are expected by no row, so an output that was never written
        // would be noticed.
        int roomId = 0;
        ObjFileManager::GetLoadArea(&area, &roomId, c.id);
        int top = -1;
        EXPECT_EQ(ObjFileManager::GetPackArea(c.id, &top), c.area) << std::hex << c.id;
        EXPECT_EQ(area, c.area) << std::hex << c.id;
        EXPECT_EQ(roomId, c.room) << std::hex << c.id;
        EXPECT_EQ(top, c.top) << std::hex << c.id;
    }
    ObjFileManager::SelectStageTable(0x500);
    EXPECT_EQ(ObjFileManager::GetPackArea(0x20012, nullptr), &areas[kAreaScroll]) << "stage before common";
    // Room 0xf1 has no stage row, but its default overrides more than the kind: 0x20011 also moves
    // to the object area, although its common record says core.
    ObjFileManager::SelectStageTable(0xf1);
    EXPECT_EQ(ObjFileManager::GetPackArea(0x40001, nullptr), &areas[kAreaObject]) << "the room's default";
    EXPECT_EQ(ObjFileManager::GetPackArea(0x20011, nullptr), &areas[kAreaObject]);
}

// The row with the exact variant wins, and other variants use the row marked -1. Asking for
// variant -1 itself does not find that row, so -1 is not a way to ask for the general entry.
TEST_F(ObjFileManagerTest, DependencyEntryByVariant)
{
    EXPECT_EQ(FindObjectDependencies(0x20020, 3)->dependencies[0], 0x20012);
    EXPECT_EQ(FindObjectDependencies(0x20020, 7)->dependencies[2], 0x30031) << "the any-variant entry";
    EXPECT_EQ(FindObjectDependencies(0x20020, -1), nullptr);
    EXPECT_EQ(FindObjectDependencies(0x20040, 0), nullptr);
}

TEST_F(ObjFileManagerTest, SetLoadsIntoItsAreasAndIsFindableInTheFrameItIsReady)
{
    ASSERT_EQ(ObjFileManager::Request(0x20010, 0, kFileRefPlaced), 1);
    EXPECT_EQ(ObjFileManager::IsReady(0x20010, 0), 0);
    int frames = 0;
    // Before each frame, while the set is not ready, its last dependency must not be findable. A
    // pack that became visible earlier than its set would be caught here.
    while (!ObjFileManager::IsReady(0x20010, 0) && frames < kFrameLimit) {
        EXPECT_EQ(FindFile("em0012.dat\\a.mot"), nullptr);
        Frame();
        ++frames;
    }
    EXPECT_EQ(ObjFileManager::IsLoaded(0x20010, 0), 1);
    EXPECT_EQ(ObjFileManager::HasFailed(0x20010, 0), 0);
    std::uint32_t size = 0;
    EXPECT_NE(FindFile("em0010.dat\\a.mot", &size), nullptr);
    // A member reports its own 100 bytes, while the pack as a whole reports the rounded 4096.
    EXPECT_EQ(size, 100u);
    EXPECT_NE(FindFile("em0011.dat\\a.mot"), nullptr);
    EXPECT_NE(FindFile("em0012.dat\\a.mot"), nullptr);
    EXPECT_EQ(ObjFileManager::GetHeap(0x20011), &areas[kAreaCore]);
    EXPECT_EQ(ObjFileManager::GetHeap(0x20012), &room);
    EXPECT_EQ(ObjFileManager::GetHeap(0x20010), &areas[kAreaObject]);
    // Reference kinds count from 1 and the array from 0, hence the subtraction.
    EXPECT_EQ(FileManager::FindByName("em\\em0010.dat")->refs[kFileRefPlaced - 1], 1);
    // Three packs of 4096 bytes make 12288, and et0005 adds nothing.
    EXPECT_EQ(ObjFileManager::GetTotalSize(0x20010, 0), 3u * 4096u);
    EXPECT_EQ(FindLoadedObjectPack(0x20010), FindFile("em0010.dat", &size));
    EXPECT_EQ(size, 4096u) << "registered under the base name with the rounded size";
    EXPECT_NE(FileManager::FindByName("em\\em0011.dat")->flags & FileRequest::kFromTop, 0u) << "the record's top flag";
    EXPECT_EQ(FileManager::FindByName("em\\em0010.dat")->flags & FileRequest::kFromTop, 0u);

    void* pack = nullptr;
    ASSERT_EQ(ObjFileManager::GetPack(&pack, 0x20010, 0), 1);
    EXPECT_EQ(pack, FindFile("em0010.dat"));
    // A result of 1 does not promise a pointer: an id without a pack succeeds with null.
    ASSERT_EQ(ObjFileManager::FindPack(&pack, 0x60005), 1);
    EXPECT_EQ(pack, nullptr) << "no pack needed";
    // The extra reference reaches the dependencies too, so em0012 goes from one user to two and
    // back to one.
    ObjFileManager::AddRef(0x20010, 0);
    EXPECT_EQ(Users("em\\em0012.dat"), 2);
    ObjFileManager::ReleaseRef(0x20010, 0);
    EXPECT_EQ(Users("em\\em0012.dat"), 1) << "GetPack gave back its own request";

    ObjFileManager::Release(0x20010, 0, kFileRefPlaced);
    // Release only gives the request back. The packs leave the registry and their areas in the
    // next update.
    Frame();
    EXPECT_EQ(FindFile("em0010.dat"), nullptr);
    EXPECT_EQ(FindFile("em0011.dat"), nullptr);
    EXPECT_EQ(ObjFileManager::FindPack(&pack, 0x20010), 0);
    for (int i = 0; i < kLoadAreaCount; ++i)
        EXPECT_EQ(areas[i].GetUsedSize(), baseline[i]) << LoadAreaName(i);
}

// Variant 0 uses the general row. em0011 and em0012 are accepted, 0x30031 is refused, and the
// whole request returns 0 with every user count taken back.
TEST_F(ObjFileManagerTest, SetWhoseThirdDependencyIsRefusedRollsBack)
{
    EXPECT_EQ(ObjFileManager::Request(0x20020, 0, kFileRefPlaced), 0);
    for (const char* path : {"em\\em0020.dat", "em\\em0011.dat", "em\\em0012.dat", "em\\em0013.dat"})
        EXPECT_EQ(Users(path), 0) << path;
    // The entry for em0011 can still be found with no references, as it is removed only by the
    // frame that follows.
    EXPECT_EQ(FileManager::FindByName("em\\em0011.dat")->refs[kFileRefPlaced - 1], 0);
    EXPECT_EQ(FileManager::FindByName("em\\em0013.dat"), nullptr) << "not requested after the failure";
    Frame();
    EXPECT_EQ(FileManager::FindByName("em\\em0020.dat"), nullptr);
    EXPECT_EQ(FileManager::FindByName("em\\em0012.dat"), nullptr);
    // em0020 has no file, yet the request is accepted. Acceptance says nothing about whether the
    // pack exists, and a missing file shows only after the load has run.
    EXPECT_EQ(ObjFileManager::Request(0x20020, 3, kFileRefPlaced), 1) << "its own variant has no weapon";
    ObjFileManager::Release(0x20020, 3, kFileRefPlaced);
}

// A set with missing files still becomes ready, with IsLoaded 0 and HasFailed 1. Waiting for
// IsLoaded alone would never end in that case.
TEST_F(ObjFileManagerTest, MissingAndFailedPacksReportFailure)
{
    ASSERT_EQ(ObjFileManager::Request(0x20030, 0, kFileRefPlaced), 1);
    ASSERT_GT(RunUntilReady(0x20030, 0), 0);
    EXPECT_EQ(ObjFileManager::IsLoaded(0x20030, 0), 0);
    EXPECT_EQ(ObjFileManager::HasFailed(0x20030, 0), 1) << "em0099 does not exist";
    ObjFileManager::Release(0x20030, 0, kFileRefPlaced);

    rt.failures["em/em0012.dat"] = {1000, true};
    ASSERT_EQ(ObjFileManager::Request(0x20012, -1, kFileRefPlaced), 1);
    // HasFailed is 0 while the load is running, so the answer means something only after IsReady.
    EXPECT_EQ(ObjFileManager::HasFailed(0x20012, -1), 0) << "still loading";
    ASSERT_GT(RunUntilReady(0x20012, -1), 0);
    EXPECT_EQ(ObjFileManager::HasFailed(0x20012, -1), 1);
    EXPECT_EQ(ObjFileManager::HasFailed(0x60005, -1), 0) << "no pack never fails";
    ObjFileManager::Release(0x20012, -1, kFileRefPlaced);
}

TEST_F(ObjFileManagerTest, AnOptionalPackLoadsWithItsSetWhenItExistsAndIsLeftOutWhenAbsent)
{
    // Capturing starts before the request, so that a note written during the request itself is not
    // lost.
    Platform::cLogCapture log;
    ASSERT_EQ(ObjFileManager::Request(0x20050, 0, kFileRefPlaced), 1);
    EXPECT_NE(FileManager::FindByName("em\\em0012.dat"), nullptr) << "the present one is requested";
    EXPECT_EQ(FileManager::FindByName("em\\em0098.dat"), nullptr) << "the absent one is not";
    int frames = 0;
    for (; !ObjFileManager::IsReady(0x20050, 0) && frames < kFrameLimit; ++frames) {
        EXPECT_EQ(FindFile("em0012.dat\\a.mot"), nullptr) << "ready only once the optional pack is in";
        Frame();
    }
    ASSERT_LT(frames, kFrameLimit);
    EXPECT_NE(FindFile("em0012.dat\\a.mot"), nullptr);
    EXPECT_EQ(ObjFileManager::IsLoaded(0x20050, 0), 1);
    EXPECT_EQ(ObjFileManager::HasFailed(0x20050, 0), 0);
    // em0050, its required em0011 and the optional em0012 count, 12288 bytes together. The absent
    // em0098 adds nothing.
    EXPECT_EQ(ObjFileManager::GetTotalSize(0x20050, 0), 3u * 4096u);
    // References on a set cover its optional packs as well, so em0012 cannot be freed while the
    // set is held.
    ObjFileManager::AddRef(0x20050, 0);
    EXPECT_EQ(Users("em\\em0012.dat"), 2);
    ObjFileManager::ReleaseRef(0x20050, 0);
    ObjFileManager::Release(0x20050, 0, kFileRefPlaced);
    Frame();
    EXPECT_EQ(FindFile("em0012.dat"), nullptr) << "released with its set";
    EXPECT_EQ(FindFile("em0050.dat"), nullptr);
    const std::string text = log.Text();
    const std::string absent = "[ObjFileManager] em0098: optional pack absent, left out (0x20098)\n";
    ASSERT_NE(text.find(absent), std::string::npos) << text;
    // The second search starts one character after the first hit, so it can find only a repeat.
    // The set was queried many times in between, and none of that may write the note again.
    EXPECT_EQ(text.find(absent, text.find(absent) + 1), std::string::npos) << "noted once\n" << text;
    EXPECT_EQ(text.find("et0005"), std::string::npos) << "a pack-less id is no absent pack";
    for (int a = 0; a < kLoadAreaCount; ++a)
        EXPECT_EQ(areas[a].GetUsedSize(), baseline[a]) << LoadAreaName(a);
}

// What a set takes of its optional packs follows the file sources and the
// pack tables as they are when it is asked, however often it was asked
// before: an archive mounted later brings its pack in, one unmounted takes
// it out again, and other tables decide afresh.
TEST_F(ObjFileManagerTest, AnOptionalPackFollowsTheFilesAndTablesOfTheMomentItIsAskedFor)
{
    // The set requested, loaded and released; whether em0098 was requested.
    const auto requestAndRelease = [](std::uint32_t size, bool withEm0098, const char* when) {
        // The same checks run for several calls, and the trace tells which of them a failure
        // belongs to.
        SCOPED_TRACE(when);
        ASSERT_EQ(ObjFileManager::Request(0x20050, 0, kFileRefPlaced), 1);
        EXPECT_EQ(FileManager::FindByName("em\\em0098.dat") != nullptr, withEm0098);
        ASSERT_GT(RunUntilReady(0x20050, 0), 0);
        EXPECT_EQ(ObjFileManager::IsLoaded(0x20050, 0), 1);
        EXPECT_EQ(ObjFileManager::GetTotalSize(0x20050, 0), size);
        EXPECT_EQ(FindFile("em0098.dat\\b.mot") != nullptr, withEm0098);
        ObjFileManager::Release(0x20050, 0, kFileRefPlaced);
        // This frame frees the packs, so each call starts with nothing loaded and has to decide
        // about em0098 again.
        Frame();
        EXPECT_EQ(FindFile("em0050.dat"), nullptr);
        EXPECT_EQ(FindFile("em0098.dat"), nullptr) << "released with its set";
    };
    // The absent answer is asked for three times before the mount, so a remembered result would
    // show in the next call.
    for (int i = 0; i < 3; ++i)
        requestAndRelease(3u * 4096u, false, "before the mount");
    ASSERT_EQ(Hw::MountArchive("late.cpk", 0), 1);
    // With em0098 the set has four packs, 16384 bytes. Its member b.mot exists only in the
    // archive, which proves where the pack came from.
    requestAndRelease(4u * 4096u, true, "mounted after the set was asked for");
    // Unmounted, em0098 is first asked for under tables where it needs no
    // pack, then under the fixture's tables, where it is a pack whose file
    // is absent.
    Hw::UnmountAllArchives();
    static constexpr int kNoPackWithEm0098[] = {0x20098, 0x60005, -1};
    // A copy that differs only in the no-pack list. The fixture's tables are set again before this
    // local goes out of scope.
    cObjPackTables other = tables;
    other.noPackIds = kNoPackWithEm0098;
    ObjPackTables::Set(&other);
    requestAndRelease(3u * 4096u, false, "unmounted, no pack under other tables");
    ObjPackTables::Set(&tables);
    requestAndRelease(3u * 4096u, false, "unmounted, under the fixture's tables again");
}

// em0012 is optional for em0050, so its failure lets the set finish and count as loaded. The
// failure is still reported when em0012 is asked about by its own id.
TEST_F(ObjFileManagerTest, AnOptionalPackThatFailsNeitherFailsNorHoldsBackItsSet)
{
    rt.failures["em/em0012.dat"] = {1000, true};
    ASSERT_EQ(ObjFileManager::Request(0x20050, 0, kFileRefPlaced), 1);
    ASSERT_GT(RunUntilReady(0x20050, 0), 0);
    EXPECT_EQ(ObjFileManager::HasFailed(0x20012, -1), 1) << "the optional pack itself failed";
    EXPECT_EQ(ObjFileManager::IsLoaded(0x20050, 0), 1);
    EXPECT_EQ(ObjFileManager::HasFailed(0x20050, 0), 0);
    void* pack = nullptr;
    ASSERT_EQ(ObjFileManager::GetPack(&pack, 0x20050, 0), 1);
    EXPECT_EQ(pack, FindFile("em0050.dat"));
    ObjFileManager::Release(0x20050, 0, kFileRefPlaced);
    Frame();
    EXPECT_EQ(FindFile("em0050.dat"), nullptr);
}

// LoadNow marks the id as pending, and the suspend hook runs frames until that mark is cleared, so
// the call returns with the load finished. Begin and end of the suspension are counted to show
// that they come in pairs.
TEST_F(ObjFileManagerTest, LoadNowSuspendsUntilReadyAndReleasesItsRequest)
{
    void* data = nullptr;
    ASSERT_EQ(ObjFileManager::LoadNow(&data, 0x20010, 0), 1);
    EXPECT_EQ(data, FindFile("em0010.dat"));
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(gSuspends, 1);
    EXPECT_EQ(gEnds, 1);
    EXPECT_EQ(ObjFileManager::GetPendingId(), -1);
    EXPECT_EQ(Users("em\\em0010.dat"), 0) << "its own request is gone";
    // LoadNow keeps no request, so its pointer lasts only until the next update. A caller that
    // needs the pack longer must hold a request of its own.
    Frame();
    EXPECT_EQ(FindFile("em0010.dat"), nullptr);

    ASSERT_EQ(ObjFileManager::LoadNow(&data, 0x60005, 0), 1);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(ObjFileManager::LoadNow(&data, 0x20099, -1), 0) << "missing";
    // The id without a pack and the missing pack together add one suspension to the earlier one.
    EXPECT_EQ(gSuspends, 2);
    EXPECT_EQ(data, nullptr);
}

TEST_F(ObjFileManagerTest, ResidentPacksLoadWithKindOneAndAreReleased)
{
    ObjFileManager::LoadResident();
    // No frame is run by the test before this check, so LoadResident itself must wait for its
    // packs.
    EXPECT_EQ(ObjFileManager::IsLoaded(0x10010, -1), 1);
    const FileRequest* r = FileManager::FindByName("pl\\pl0010.dat");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->refs[kFileRefResident - 1], 1);
    EXPECT_EQ(r->area, &areas[kAreaPlayer]);
    ObjFileManager::ReleaseResident();
    Frame();
    EXPECT_EQ(FileManager::FindByName("pl\\pl0010.dat"), nullptr);

    // Unlike LoadNow, this keeps its request after the wait, and the Release below has to match
    // it.
    EXPECT_EQ(ObjFileManager::RequestAndWait(0x20010, 0, kFileRefPlain), 1) << "waits a frame at a time";
    EXPECT_NE(FindFile("em0012.dat"), nullptr);
    ObjFileManager::Release(0x20010, 0, kFileRefPlain);
}

} // namespace
