// The message cache over a data folder on disk: the game heaps, the file
// system with a scripted archive runtime, the file manager and the cache; a
// frame pumps the file side, then the cache.

#include "../../file/ScriptedArchiveRuntime.h"

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "file/ObjFileManager.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/MesWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using fixtures::Bytes;

// Builds the whole file chain over a folder on disk: heaps, file system, registry, file manager
// and then the cache. Reads finish only as frames run, so a test requests a file and calls
// UntilReady before it uses the data.
class cMessCacheTest : public ::testing::Test {
protected:
    static constexpr int kFrameLimit = 200;

    void SetUp() override
    {
        ASSERT_EQ(Hw::InitHeaps(), 1);
        cMessSettings s;
        s.gameLanguage = [] { return 1; };
        SetMessSettings(s);
        fixtures::MesSpec negative = fixtures::MesSampleSpec();
        // A negative base makes MakeId refuse the file although it loads, while the base of 0x10
        // below is added to each text index.
        negative.indexBase = -1;
        fixtures::MesSpec based = fixtures::MesSampleSpec();
        based.indexBase = 0x10;
        ASSERT_TRUE(dir.AddFile("mess/jp/common.mes", fixtures::BuildMes(fixtures::MesSampleSpec())));
        ASSERT_TRUE(dir.AddFile("mess/jp/core.mes", fixtures::BuildMes(based)));
        ASSERT_TRUE(dir.AddFile("mess/us/shop.mes", fixtures::BuildMes(negative)));
        // Forty bytes of plain text stand for a file that exists but is not a message file. The
        // same is done for the French r010, whose Japanese twin is good.
        ASSERT_TRUE(dir.AddFile("mess/jp/pause.mes", std::string(40, 'x')));
        ASSERT_TRUE(dir.AddFile("mess/fr/r010.mes", std::string(40, 'x')));
        ASSERT_TRUE(dir.AddFile("mess/jp/r010.mes", fixtures::BuildMes(fixtures::MesSampleSpec())));
        Hw::SetArchiveRuntime(&rt);
        // The folder must be filled and its path set before the file system starts, because the
        // table of loose files is made then.
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileManager::Startup(FileManager::kStartupRequests), 1);
        FileManager::cHooks hooks = {};
        hooks.pumpFileSystem = Hw::FileSystemServer;
        FileManager::SetHooks(hooks);
        // The load areas name the heaps that files are read into; SystemFilesAndRooms checks that
        // the core file ends up in the core heap.
        ObjFileManager::SetLoadArea(kAreaCore, Hw::GetGameHeap(Hw::kHeapCore));
        ObjFileManager::SetLoadArea(kAreaIdFile, Hw::GetGameHeap(Hw::kHeapLayoutFile));
        ASSERT_EQ(MessDataManager::Startup(), 1);
    }
    void TearDown() override
    {
        // Undone in reverse of SetUp: the cache before the file manager, that before the file
        // system, and the heaps last, since the layers above take memory from them.
        MessDataManager::Shutdown();
        FileManager::Update();
        FileManager::Shutdown();
        FileManager::ResetHooks();
        FileRegistry::Destroy();
        Hw::FileSystemShutdown();
        Hw::SetArchiveRuntime(nullptr);
        // Cleared before the heaps go, so that no load area is left naming a destroyed heap.
        ObjFileManager::SetLoadArea(kAreaCore, nullptr);
        ObjFileManager::SetLoadArea(kAreaIdFile, nullptr);
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
        SetMessSettings(cMessSettings{});
    }
    static void Frame()
    {
        // In this order a read that finishes in a frame can be taken up by the cache in the same
        // frame.
        Hw::FileSystemServer();
        FileManager::Update();
        MessDataManager::Pump();
    }
    static void UntilReady(int kind, int number)
    {
        // Ends at once when there is no entry, because IsReady answers 1 then. A test that needs
        // the file itself has to check the Request or the Find as well.
        for (int n = 0; n < kFrameLimit && MessDataManager::IsReady(kind, number) == 0; ++n)
            Frame();
        ASSERT_EQ(MessDataManager::IsReady(kind, number), 1);
    }

    fixtures::DataDirBuilder dir;
    test::cScriptedArchiveRuntime rt;
    // Collects the debug messages, which the tests of bad and missing files search for the reason
    // given.
    Hw::cDebugCapture capture;
};

TEST_F(cMessCacheTest, ReferencesKeepAFileAndTheLastReleaseUnloadsItOnTheFourthPump)
{
    ASSERT_EQ(MessDataManager::Request(kMessCommon, 0), 1);
    // The second request adds a reference to the same entry, so two releases are needed before the
    // unload count can begin.
    ASSERT_EQ(MessDataManager::Request(kMessCommon, 0), 1);
    UntilReady(kMessCommon, 0);
    const MessDataEntry* e = MessDataManager::Find(kMessCommon, 0);
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(e->file.IsAttached());
    const std::uint8_t* data = e->file.Data();
    MessDataManager::Release(kMessCommon, 0);
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(MessDataManager::Exists(kMessCommon, 0), 1) << "one reference left";
    MessDataManager::Release(kMessCommon, 0);
    // One release more than there were requests. The count stays at 0 and does not wrap or go
    // negative.
    MessDataManager::Release(kMessCommon, 0);
    EXPECT_EQ(e->refCount, 0) << "never below 0";
    for (int pump = 1; pump <= 3; ++pump) {
        Frame();
        EXPECT_EQ(MessDataManager::Exists(kMessCommon, 0), 1) << "pump " << pump;
    }
    // Wanted again before the fourth pump: the same data, ready again.
    ASSERT_EQ(MessDataManager::Request(kMessCommon, 0), 1);
    EXPECT_TRUE(e->ready);
    // The same address shows that the entry was revived and not read again.
    EXPECT_EQ(MessDataManager::Find(kMessCommon, 0)->file.Data(), data);
    // The pump count starts anew after a revival: three more pumps keep the entry, although three
    // had already passed before.
    MessDataManager::Release(kMessCommon, 0);
    for (int pump = 1; pump <= 3; ++pump)
        Frame();
    EXPECT_EQ(MessDataManager::Exists(kMessCommon, 0), 1);
    Frame();
    EXPECT_EQ(MessDataManager::Exists(kMessCommon, 0), 0) << "unloaded on the fourth pump";
    EXPECT_EQ(MessDataManager::Find(kMessCommon, 0), nullptr);
    EXPECT_EQ(MessDataManager::IsReady(kMessCommon, 0), 1) << "no entry reads as ready";
    // The entry is gone, but the file manager needs frames of its own to let the file go.
    for (int i = 0; i < 10; ++i)
        Frame();
    EXPECT_EQ(FileManager::FindByName("mess\\jp\\common.mes"), nullptr) << "the file went back";
}

TEST_F(cMessCacheTest, MakeIdAddsTheIndexBase)
{
    ASSERT_EQ(MessDataManager::Request(kMessCore, 0), 1);
    ASSERT_EQ(MessDataManager::Request(kMessShop, 0), 1);
    EXPECT_EQ(MessDataManager::MakeId(kMessCore, 0, 2), INT_MAX) << "not ready yet";
    UntilReady(kMessCore, 0);
    UntilReady(kMessShop, 0);
    // Base 0x10 plus index 2 gives 0x12, and kind 1 goes into the top bits, so the id is
    // 0x10000012.
    EXPECT_EQ(MessDataManager::MakeId(kMessCore, 0, 2), 1 << 28 | 0x12);
    EXPECT_EQ(MessDataManager::MakeId(kMessShop, 0, 0), INT_MAX) << "negative index base";
    EXPECT_EQ(MessDataManager::MakeId(kMessRoom, 0x200, 0), INT_MAX) << "no such file";
}

TEST_F(cMessCacheTest, MissingAndBadFiles)
{
    // A file found in no folder makes no entry, so IsReady has nothing to wait for and answers 1.
    EXPECT_EQ(MessDataManager::Request(kMessRoom, 0x999), 0);
    EXPECT_EQ(MessDataManager::Exists(kMessRoom, 0x999), 0);
    EXPECT_EQ(MessDataManager::IsReady(kMessRoom, 0x999), 1);
    EXPECT_EQ(MessDataManager::Request(11, 0), 0) << "unknown kind";
    ASSERT_EQ(MessDataManager::Request(kMessPause, 0), 1);
    // A refused file ends the wait too. IsReady tells only that the read is over, and the entry's
    // own ready flag tells whether the text can be used.
    UntilReady(kMessPause, 0);
    const MessDataEntry* e = MessDataManager::Find(kMessPause, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->file.IsAttached()) << "refused";
    EXPECT_FALSE(e->ready);
    EXPECT_EQ(MessDataManager::MakeId(kMessPause, 0, 0), INT_MAX);
    EXPECT_NE(capture.Text().find("not a message file"), std::string::npos);
}

// French texts: a missing file is read from the Japanese folder, a bad one
// gives way to the next folder's; each says so.
TEST_F(cMessCacheTest, AMissingOrBadLanguageFileFallsBackWithAMessage)
{
    cMessSettings french;
    french.gameLanguage = [] { return 4; };
    // Replaces the settings from SetUp after the cache has started; the language is asked for when
    // a file is requested.
    SetMessSettings(french);
    ASSERT_EQ(MessDataManager::Request(kMessCore, 0), 1);
    UntilReady(kMessCore, 0);
    EXPECT_STREQ(MessDataManager::Find(kMessCore, 0)->path, "mess\\jp\\core.mes");
    // The message begins with kind and number, here 1:0 for the core file.
    EXPECT_NE(capture.Text().find("1:0: none in \"fr\", read mess\\jp\\core.mes"), std::string::npos);

    ASSERT_EQ(MessDataManager::Request(kMessRoom, 0x10), 1);
    // The wait spans two reads: the French file is loaded and refused, then the Japanese one is
    // loaded into the same entry.
    UntilReady(kMessRoom, 0x10);
    const MessDataEntry* e = MessDataManager::Find(kMessRoom, 0x10);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->path, "mess\\jp\\r010.mes");
    EXPECT_TRUE(e->ready);
    EXPECT_TRUE(e->file.IsAttached());
    EXPECT_NE(MessDataManager::MakeId(kMessRoom, 0x10, 0), INT_MAX);
    EXPECT_NE(capture.Text().find("mess\\fr\\r010.mes: not a message file"), std::string::npos);
    EXPECT_NE(capture.Text().find("read mess\\jp\\r010.mes in its place"), std::string::npos);
    MessDataManager::Release(kMessRoom, 0x10);
    MessDataManager::Release(kMessCore, 0);
}

TEST_F(cMessCacheTest, RegisteredImagesAndAFullCache)
{
    const Bytes image = fixtures::BuildMes(fixtures::MesSampleSpec());
    const Bytes bad(20, 0xEE);
    // Twenty bytes of 0xEE and a null pointer are both refused, and neither may use up an entry,
    // as the loop below needs them all.
    EXPECT_EQ(MessDataManager::RegisterData(kMessEvent, 1, bad.data(), bad.size()), 0);
    EXPECT_EQ(MessDataManager::RegisterData(kMessEvent, 1, nullptr, 100), 0);
    for (int n = 0; n < MessDataManager::kEntries; ++n)
        ASSERT_EQ(MessDataManager::RegisterData(kMessEvent, n, image.data(), image.size()), 1) << n;
    // Kind 3, file 7 and index 1 give 0x30070001; the sample's index base adds nothing.
    EXPECT_EQ(MessDataManager::MakeId(kMessEvent, 7, 1), 3 << 28 | 7 << 16 | 1);
    EXPECT_EQ(MessDataManager::Request(kMessCommon, 0), 0) << "32 entries taken";
    EXPECT_EQ(MessDataManager::RegisterData(kMessEvent, 40, image.data(), image.size()), 0);
    // A file already in the cache needs no new place, so it can be registered again even when the
    // cache is full.
    EXPECT_EQ(MessDataManager::RegisterData(kMessEvent, 3, image.data(), image.size()), 1) << "a second reference";
    // File 5 has a single reference, so this release starts its unload. File 3 would need two.
    MessDataManager::Release(kMessEvent, 5);
    for (int i = 0; i < 4; ++i)
        Frame();
    EXPECT_EQ(MessDataManager::Exists(kMessEvent, 5), 0);
    Frame();
    EXPECT_EQ(MessDataManager::Request(kMessCommon, 0), 1) << "the place came back";
}

TEST_F(cMessCacheTest, SystemFilesAndRooms)
{
    // The answer 0 means not finished, not refused: the requests are under way, and the waits
    // below see them through.
    ASSERT_EQ(MessDataManager::RequestSystemFiles(), 0) << "outside a task the reads have not finished";
    UntilReady(kMessCommon, 0);
    UntilReady(kMessCore, 0);
    EXPECT_EQ(MessDataManager::Find(kMessCore, 0)->heap, Hw::GetGameHeap(Hw::kHeapCore));
    ASSERT_TRUE(dir.AddFile("mess/jp/r210ev.mes", fixtures::BuildMes(fixtures::MesSampleSpec())));
    // The loose-file table was made at start-up: the new file is not seen.
    MessDataManager::RequestRoom(0x210);
    // The room's file is not found, so there is no entry and the room counts as ready. The release
    // after it has nothing to drop.
    EXPECT_EQ(MessDataManager::IsRoomReady(0x210), 1);
    MessDataManager::ReleaseRoom(0x210);
}

// Uses no fixture, so the cache is not started. IsReady answers 1 and MakeId gives INT_MAX, so a
// caller neither waits for a file nor gets a usable id.
TEST(MessCacheStopped, EveryOperationAnswersZero)
{
    EXPECT_EQ(MessDataManager::IsStarted(), 0);
    EXPECT_EQ(MessDataManager::Request(kMessCommon, 0), 0);
    EXPECT_EQ(MessDataManager::IsReady(kMessCommon, 0), 1) << "nothing to wait for";
    EXPECT_EQ(MessDataManager::Find(kMessCommon, 0), nullptr);
    EXPECT_EQ(MessDataManager::MakeId(kMessCommon, 0, 0), INT_MAX);
    // Pump and Release return nothing to check. The test shows that they come back when there is
    // no cache.
    MessDataManager::Pump();
    MessDataManager::Release(kMessCommon, 0);
}

} // namespace
