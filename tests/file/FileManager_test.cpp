// The file manager's request machine in a simulated frame loop (pump, then
// Update) over a data folder on disk and small load areas.

#include "ScriptedArchiveRuntime.h"

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/DatWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/memory/HwHeapVariable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fixtures::DataDirBuilder;
using fixtures::WorkingDirectoryGuard;

// Far above the 361 frames in which the slowest eviction below is expected, so reaching it means
// that a request is stuck.
constexpr int kFrameLimit = 2000;

// The hooks capture nothing and leave their traces here; SetUp clears the calls and the flag for
// the next test.
std::vector<std::string> gHookCalls;
const void* gHookData = nullptr;
int gPlacementFlag = 0;

// The area is 40 KB, which is 40960 bytes. The small files take one 4096-byte block each and fit
// together, while big.dat rounds up to 25 blocks, or 102400 bytes, and cannot fit even when the
// area is empty. The tests of memory shortage rest on this.
class FileManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(64u << 20));
        ASSERT_EQ(area.Create(40u << 10, &heap), 1);
        // An empty heap may already count some bytes as used, so leaks are measured against this
        // value and not against zero.
        baseline = area.GetUsedSize();
        dir.AddFile("pack.dat", fixtures::BuildDat({{"a.mot", "mot", fixtures::Bytes(100, 7)}}));
        dir.AddFile("em0010.dat", std::string(4000, 'e'));
        dir.AddFile("em0020.dat", std::string(4000, 'f'));
        dir.AddFile("big.dat", std::string(100000, 'b'));
        dir.AddFile("bad.dat", std::string(10, 'x'));
        Hw::SetArchiveRuntime(&rt);
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(&heap), 1);
        ASSERT_EQ(FileRegistry::Create(FileRegistry::kStartupEntries), 1);
        ASSERT_EQ(FileManager::Startup(8), 1);
        gHookCalls.clear();
        gPlacementFlag = 0;
        FileManager::cHooks hooks = {};
        hooks.releaseGpu = [](const void* d, std::size_t) { gHookCalls.push_back("gpu"), gHookData = d; };
        hooks.releaseSoundBanks = [](const void*, std::size_t) { gHookCalls.push_back("sound"); };
        hooks.revalidateEffectBanks = [](const void*, std::size_t) { gHookCalls.push_back("effect"); };
        hooks.pumpFileSystem = Hw::FileSystemServer;
        hooks.placementFlag = [] { return gPlacementFlag; };
        FileManager::SetHooks(hooks);
    }
    void TearDown() override
    {
        // The manager goes first, since it hands its buffers back to the area and the next check
        // counts them. The registry and the file system follow, and the area is destroyed after
        // everything that could hold memory in it.
        FileManager::Shutdown();
        FileManager::ResetHooks();
        EXPECT_EQ(area.GetUsedSize(), baseline) << "every buffer went back";
        FileRegistry::Destroy();
        Hw::FileSystemShutdown();
        Hw::SetArchiveRuntime(nullptr);
        area.Destroy();
    }
    // Pumping before Update lets a read that ends in this frame be taken up in the same frame. A
    // read that Update issues is first pumped in the next one.
    static void Frame()
    {
        Hw::FileSystemServer();
        FileManager::Update();
    }
    // Frames until the request is done, or -1.
    static int RunUntilDone(int id)
    {
        for (int n = 1; n <= kFrameLimit; ++n) {
            Frame();
            if (FileManager::IsDone(id))
                return n;
        }
        return -1;
    }

    WorkingDirectoryGuard cwd;
    Hw::cHeapSystem heap;
    Hw::cHeapVariable area;
    std::size_t baseline = 0;
    DataDirBuilder dir;
    test::cScriptedArchiveRuntime rt;
};

TEST_F(FileManagerTest, PackIsFindableInTheFrameItsReadEndsAndUnloadsThroughTheHooks)
{
    const int id = FileManager::Request(kFileClassObject, "PACK.DAT", &area, kFileRefPlaced);
    ASSERT_NE(id, 0);
    // The second request joins the first by name, ignoring case; its own class and null area do
    // not replace the first ones.
    EXPECT_EQ(FileManager::Request(kFileClassCore, "pack.dat", nullptr), id) << "shared by name";
    EXPECT_EQ(FileManager::GetUsers(id), 2);
    EXPECT_EQ(FileManager::FindEntry(id)->requestClass, kFileClassObject) << "the first class stays";
    EXPECT_EQ(FileManager::FindEntry(id)->area, &area);
    EXPECT_EQ(FileManager::IsLoaded(id), 0) << "nothing happens before Update";
    int frames = 0;
    // A member must not be found before the pack counts as loaded, and must be found as soon as it
    // does, with no frame in between.
    while (!FileManager::IsLoaded(id) && frames < kFrameLimit) {
        EXPECT_EQ(FindFile("pack.dat\\a.mot"), nullptr);
        Frame();
        ++frames;
    }
    std::uint32_t size = 0;
    const auto* member = static_cast<const unsigned char*>(FindFile("pack.dat\\a.mot", &size));
    ASSERT_NE(member, nullptr) << "registered in the frame the read ended";
    EXPECT_EQ(size, 100u);
    EXPECT_EQ(member[0], 7);
    std::uint32_t dataSize = 0;
    void* data = FileManager::GetData(id, &dataSize);
    EXPECT_EQ(dataSize % 4096, 0u) << "the rounded size";
    EXPECT_EQ(FindFile("pack.dat"), data);

    // Two requests and AddUser make three users; the two releases leave one, so the pack has to
    // survive the next frame. After the last release the unloading is done by Update, hence the
    // Frame() before the checks.
    FileManager::AddUser(id);
    FileManager::ReleaseRef(id);
    FileManager::ReleaseByName("Pack.dat", kFileRefPlaced);
    Frame();
    EXPECT_EQ(FileManager::IsLoaded(id), 1) << "one user is left";
    EXPECT_TRUE(gHookCalls.empty());
    FileManager::ReleaseRef(id);
    Frame();
    EXPECT_EQ(FileManager::FindEntry(id), nullptr);
    EXPECT_EQ(FileManager::IsDone(id), 1) << "unknown ids are done";
    EXPECT_EQ(FindFile("pack.dat"), nullptr);
    EXPECT_EQ(gHookCalls, (std::vector<std::string>{"gpu", "sound", "effect"}));
    // Just the address is compared; the buffer has gone back to the area by now.
    EXPECT_EQ(gHookData, data);
}

TEST_F(FileManagerTest, PackReloadedAfterItsReleaseIsFoundByItsNewNames)
{
    // Loaded, searched, let go, changed on disk and loaded again into the
    // same area: the members found are the new file's. The data folder's
    // sizes are listed once, so the new file keeps the old one's size.
    const std::size_t packSize = fixtures::BuildDat({{"a.mot", "mot", fixtures::Bytes(100, 7)}}).size();
    // b.mot comes first so that a.mot moves within the pack. A search that still used the old
    // positions would show up as a wrong byte or size.
    fixtures::Bytes changed =
        fixtures::BuildDat({{"b.mot", "mot", fixtures::Bytes(20, 8)}, {"a.mot", "mot", fixtures::Bytes(30, 9)}});
    ASSERT_LE(changed.size(), packSize);
    // Padded with zeros to the old length, because the size listed at start-up is still the one
    // used for the read.
    changed.resize(packSize, 0);
    // The first pass loads the old pack and expects 7 and 100 bytes; the file is replaced once
    // that pack is released, so the second pass expects 9 and 30 bytes.
    for (int load = 0; load < 2; ++load) {
        const int id = FileManager::Request(kFileClassObject, "pack.dat", &area);
        ASSERT_GT(RunUntilDone(id), 0) << load;
        std::uint32_t size = 0;
        const auto* a = static_cast<const unsigned char*>(FindFile("pack.dat\\a.mot", &size));
        ASSERT_NE(a, nullptr) << load;
        EXPECT_EQ(a[0], load == 0 ? 7 : 9) << load;
        EXPECT_EQ(size, load == 0 ? 100u : 30u) << load;
        EXPECT_EQ(FindFile("pack.dat\\b.mot") != nullptr, load == 1) << load;
        FileManager::ReleaseRef(id);
        Frame();
        ASSERT_EQ(FindFile("pack.dat"), nullptr) << load;
        dir.AddFile("pack.dat", changed);
    }
}

TEST_F(FileManagerTest, RefusesLongNamesAndAFullTable)
{
    // 27 + 4 = 31 characters are accepted; with the "x" in front the name has 32 and is refused.
    const std::string name31 = std::string(27, 'n') + ".dat";
    EXPECT_NE(FileManager::Request(kFileClassOther, name31.c_str(), &area), 0);
    EXPECT_EQ(FileManager::Request(kFileClassOther, ("x" + name31).c_str(), &area), 0) << "32 characters";
    EXPECT_EQ(FileManager::Request(kFileClassOther, nullptr, &area), 0);
    // SetUp made a table of eight. The first name holds one entry and these seven fill the rest,
    // which also shows that the refused requests took none.
    for (int i = 1; i < 8; ++i)
        EXPECT_NE(FileManager::Request(kFileClassOther, ("f" + std::to_string(i)).c_str(), &area), 0);
    EXPECT_EQ(FileManager::Request(kFileClassOther, "one-more", &area), 0);
    EXPECT_EQ(FileManager::LoadPumped(kFileClassOther, "one-more", &area), nullptr);
}

TEST_F(FileManagerTest, MissingAndPermanentlyFailedFilesEndFailed)
{
    dir.AddSparseFile("huge.dat", 0x80000000ull);
    rt.failures["bad.dat"] = {1000, true};
    for (const char* name : {"missing.dat", "bad.dat", "huge.dat"}) {
        // A failed request keeps its entry, so that its user can ask for the outcome, but holds no
        // buffer. The entry goes in the first Update after the release.
        const int id = FileManager::Request(kFileClassObject, name, &area);
        ASSERT_GT(RunUntilDone(id), 0) << name;
        EXPECT_EQ(FileManager::HasFailed(id), 1) << name;
        EXPECT_EQ(FileManager::GetData(id), nullptr) << name;
        EXPECT_EQ(area.GetUsedSize(), baseline) << name;
        FileManager::ReleaseRef(id);
        Frame();
        EXPECT_EQ(FileManager::FindEntry(id), nullptr) << name;
    }
}

TEST_F(FileManagerTest, ShortageSetsFlagsThenEvictsIdlePacksEverySixtyFrames)
{
    const int a = FileManager::Request(kFileClassObject, "em0010.dat", &area, kFileRefPlaced);
    ASSERT_GT(RunUntilDone(a), 0);
    const int b = FileManager::Request(kFileClassObject, "em0020.dat", &area, kFileRefPlaced);
    ASSERT_GT(RunUntilDone(b), 0);
    ASSERT_EQ(FileManager::IsLoaded(a) + FileManager::IsLoaded(b), 2);
    // This flag decides how the shortage is marked on the area: with 1 it is the placed flag that
    // is set and not the event flag.
    gPlacementFlag = 1;
    FileManager::EnableEviction(FileManager::kEvictionObjectPacks);
    const int big = FileManager::Request(kFileClassObject, "big.dat", &area, kFileRefPlaced, 1);
    int aGone = 0, bGone = 0;
    // The shortage lasts for the whole loop because big.dat can never fit. One pack is marked at
    // frame 300 and the other 60 frames later, and both are unloaded in the frame after their
    // mark, at 301 and 361.
    for (int frame = 1; frame <= 400; ++frame) {
        Frame();
        if (frame == 1) {
            EXPECT_EQ(FileManager::IsWaitingForMemory(big), 1);
            EXPECT_EQ(FileManager::IsDone(big), 0);
            EXPECT_EQ(area.TestFlags(kShortagePlaced), 1);
            EXPECT_EQ(area.TestFlags(kShortageEvent), 0);
        }
        if (!aGone && !FileManager::IsLoaded(a))
            aGone = frame;
        if (!bGone && !FileManager::IsLoaded(b))
            bGone = frame;
    }
    EXPECT_EQ(aGone, 301) << "marked at 300 frames of shortage, unloaded the next";
    EXPECT_EQ(bGone, 361);
    EXPECT_EQ(FileManager::GetEvictedFlag(), 1);
    // Eviction takes the data but leaves the entry and its id, so the users' handles stay valid
    // and the pack can be read again later.
    EXPECT_EQ(FileManager::FindEntry(a)->state, 1) << "dormant";

    // Dropping the large request ends the shortage; the dormant packs must then come back without
    // being requested again.
    FileManager::ReleaseRef(big, kFileRefPlaced);
    ASSERT_GT(RunUntilDone(a), 0);
    ASSERT_GT(RunUntilDone(b), 0);
    EXPECT_EQ(FileManager::IsLoaded(a) + FileManager::IsLoaded(b), 2) << "back once the shortage ended";
    EXPECT_EQ(FileManager::GetEvictionCounter(), 0);
    EXPECT_EQ(FileManager::GetEvictedFlag(), 0);
}

TEST_F(FileManagerTest, PinnedAndResidentPacksAreNeverEvicted)
{
    const int pinned = FileManager::Request(kFileClassObject, "em0010.dat", &area, kFileRefPlaced);
    const int resident = FileManager::Request(kFileClassObject, "em0020.dat", &area, kFileRefResident);
    FileManager::Pin(pinned);
    ASSERT_GT(RunUntilDone(pinned), 0);
    ASSERT_GT(RunUntilDone(resident), 0);
    FileManager::EnableEviction(FileManager::kEvictionObjectPacks);
    const int big = FileManager::Request(kFileClassObject, "big.dat", &area);
    // 400 frames go past both 301 and 361, the frames at which unprotected packs were unloaded in
    // the test above.
    for (int frame = 0; frame < 400; ++frame)
        Frame();
    EXPECT_EQ(FileManager::IsLoaded(pinned) + FileManager::IsLoaded(resident), 2);
    EXPECT_EQ(FileManager::GetEvictionCounter(), 0) << "no candidate";
    FileManager::ReleaseRef(big);
    FileManager::Unpin(pinned);
}

TEST_F(FileManagerTest, CancelAreaAbandonsLoadsAndFlushAreaEmptiesIt)
{
    const int loaded = FileManager::Request(kFileClassObject, "em0010.dat", &area);
    ASSERT_GT(RunUntilDone(loaded), 0);
    // Fifty polls hold the second load in its reading state while the area is cancelled.
    rt.pollsPerLoad = 50;
    const int loading = FileManager::Request(kFileClassObject, "em0020.dat", &area);
    Frame();
    ASSERT_EQ(FileManager::FindEntry(loading)->state, 3);
    FileManager::CancelArea(&area);
    // The cancelled read still has to wind down, so the area is not idle until further frames have
    // run.
    EXPECT_EQ(FileManager::IsAreaIdle(&area), 0);
    ASSERT_GT(RunUntilDone(loading), 0);
    EXPECT_EQ(FileManager::FindEntry(loading), nullptr) << "dropped while reading, with a user left";
    EXPECT_GE(rt.stops, 1);
    EXPECT_EQ(FileManager::IsLoaded(loaded), 1) << "a loaded request stays";
    EXPECT_EQ(FileManager::IsAreaIdle(&area), 1);

    // A pin does not hold against FlushArea, and the entry is gone at once, without a frame.
    FileManager::Pin(loaded);
    FileManager::FlushArea(&area);
    EXPECT_EQ(FileManager::FindEntry(loaded), nullptr);
    // Three calls make one round of hooks, for the pack that was loaded; the abandoned load had no
    // data to announce and ran none.
    EXPECT_EQ(gHookCalls.size(), 3u);
}

TEST_F(FileManagerTest, RequestedAgainDuringTheCancelReadsAgain)
{
    rt.pollsPerLoad = 50;
    const int id = FileManager::Request(kFileClassObject, "em0010.dat", &area);
    Frame();
    // The last user leaves during the read, so the next Update starts the cancel and the entry
    // waits in state 5 until it is finished.
    FileManager::ReleaseRef(id);
    Frame(); // cancel issued
    ASSERT_EQ(FileManager::FindEntry(id)->state, 5);
    // The entry still exists, so the request joins it under the same id. The cancel must then lead
    // to a new read and not to the entry being dropped.
    EXPECT_EQ(FileManager::Request(kFileClassObject, "em0010.dat", &area), id);
    rt.pollsPerLoad = 2;
    ASSERT_GT(RunUntilDone(id), 0);
    EXPECT_EQ(FileManager::IsLoaded(id), 1);
    // Byte 3999 is the last of the 4000 in the file, so the second read reached the end.
    EXPECT_EQ(static_cast<const char*>(FileManager::GetData(id))[3999], 'e');
}

TEST_F(FileManagerTest, ShutdownWithAReadInFlightCancelsBeforeFreeing)
{
    rt.pollsPerLoad = 1000;
    const int id = FileManager::Request(kFileClassObject, "em0010.dat", &area);
    Frame();
    // The Update in Frame() issued the read after that frame's pump, so one more pump is needed
    // before the loader runs.
    Hw::FileSystemServer(); // the loader is reading
    ASSERT_EQ(FileManager::FindEntry(id)->state, 3);
    ASSERT_GE(rt.loadsStarted, 1);
    // With 1000 polls to go the read cannot finish by itself. The loader must be stopped before
    // the buffer is freed, or it could write into memory that was given back. TearDown calls
    // Shutdown a second time and then checks that the buffer was returned.
    FileManager::Shutdown();
    EXPECT_GE(rt.stops, 1);
    EXPECT_EQ(Hw::GetActiveReadCount(), 0);
}

} // namespace
