/*
 * Exercises the lookup of debug texts by room, first on buffers handed straight to RoomInfoUse and
 * then through RoomInfoLoad, which reads RoomInfo.rnm from a data folder built for the test. Both
 * routes leave their records in state shared by the process, which RoomInfoRecordCount and the two
 * find functions read, so the fixture releases them after each test. The load tests also need the
 * heaps and then the file system started, in that order, and two of them compare the used size of
 * the global heap to see that the buffer is given back.
 */
#include "debug/RoomInfo.h"

#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/RoomInfoWriter.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::BuildRoomInfo;
using fixtures::Bytes;

// The second record's texts are 70 and 32 characters long, one longer than its 64-byte field and
// one exactly as long as its own, so neither leaves room for a terminating zero.
const Bytes kTwo = BuildRoomInfo({{0x1e0, 0, "debug tools room", "corner trigger"},
                                  {0x100, 3, std::string(70, 'a'), std::string(32, 'b')}});

class RoomInfoTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so neither the records nor the tool choice reaches the next
    // test.
    void TearDown() override
    {
        RoomInfoRelease();
        HwSetDebugTools(nullptr);
    }
};

TEST_F(RoomInfoTest, TextsAreCopiesCutToTheirFieldAtTheFirstZero)
{
    // A copy, because the test writes into the buffer further down and kTwo is shared by the other
    // tests.
    Bytes file = kTwo;
    ASSERT_EQ(RoomInfoUse(file.data(), file.size()), 2);
    EXPECT_EQ(std::string(RoomInfoFindTextA(0x1e0, 0).text), "debug tools room");
    EXPECT_EQ(std::string(RoomInfoFindTextB(0x1e0, 0).text), "corner trigger");
    // Fields the file fills to the end: 64 and 32 bytes, no terminator in the file.
    const cRoomInfoText a = RoomInfoFindTextA(0x100, 3);
    EXPECT_TRUE(a.found);
    EXPECT_EQ(std::string(a.text), std::string(64, 'a'));
    EXPECT_EQ(std::string(RoomInfoFindTextB(0x100, 3).text), std::string(32, 'b'));
    // Both keys must match.
    EXPECT_FALSE(RoomInfoFindTextA(0x100, 0));
    EXPECT_FALSE(RoomInfoFindTextB(0x1e0, 3));
    // A copy: the buffer changing later does not change it.
    const cRoomInfoText before = RoomInfoFindTextA(0x1e0, 0);
    file[kRoomInfoHeaderSize + 12] = 'X';
    EXPECT_EQ(before.text[0], 'd');
}

TEST_F(RoomInfoTest, ACountThatDoesNotFitTheFileIsRefused)
{
    struct cCase {
        const char* what;
        Bytes file;
    };
    Bytes cut = kTwo;
    // The header still counts two records, but the last one is now a byte short.
    cut.resize(cut.size() - 1);
    const cCase cases[] = {
        {"cut by a byte", cut},
        {"counted past its end", BuildRoomInfo({{1, 2, "x", "y"}}, 2)},
        {"a huge count", BuildRoomInfo({}, 0xFFFFFFFF)},
        {"shorter than the header", Bytes(11, 0)},
    };
    for (const cCase& c : cases) {
        // A good file goes in first in each round, so that the refusal has earlier records to
        // drop.
        Bytes good = kTwo;
        ASSERT_EQ(RoomInfoUse(good.data(), good.size()), 2);
        Hw::cDebugCapture capture;
        Bytes file = c.file;
        EXPECT_EQ(RoomInfoUse(file.data(), file.size()), -1) << c.what;
        EXPECT_EQ(RoomInfoRecordCount(), 0) << c.what;
        EXPECT_FALSE(RoomInfoFindTextA(0x1e0, 0)) << c.what << ": nothing of the earlier file is kept";
        EXPECT_TRUE(capture.Contains("[RoomInfo] RoomInfo.rnm refused")) << c.what;
    }
    // Zero records is a valid result, distinct from the -1 of a refusal.
    Bytes empty = BuildRoomInfo({});
    EXPECT_EQ(RoomInfoUse(empty.data(), empty.size()), 0) << "no records is a file";
}

// The game's load from the data folder.
class RoomInfoLoadTest : public RoomInfoTest {
protected:
    void SetUp() override { ASSERT_EQ(Hw::InitHeaps(), 1); }
    // Kept out of SetUp so that a test can put its files in the folder before the file system
    // starts.
    void Start()
    {
        ASSERT_EQ(Hw::SetDataPath(dir.Root().c_str()), 1);
        ASSERT_EQ(Hw::FileSystemStartup(Hw::GetGameHeap(Hw::kHeapGlobal)), 1);
        // Reached only when both ASSERTs passed, so TearDown does not shut down a file system that
        // never started.
        started = true;
    }
    void TearDown() override
    {
        // The records go first, while the heaps they may have come from still exist.
        RoomInfoTest::TearDown();
        if (started)
            Hw::FileSystemShutdown();
        Hw::ShutdownHeaps();
        Hw::DestroyRootHeaps();
    }
    fixtures::DataDirBuilder dir;
    bool started = false;
};

TEST_F(RoomInfoLoadTest, WithoutTheFileTheLoadGivesZeroAndNothingIsFound)
{
    dir.AddFile("core.dat", std::string(16, 'c'));
    Start();
    EXPECT_EQ(RoomInfoLoad(), 0);
    EXPECT_EQ(RoomInfoRecordCount(), 0);
    EXPECT_FALSE(RoomInfoFindTextA(0x1e0, 0));
    EXPECT_FALSE(RoomInfoFindTextB(0x1e0, 0));
}

TEST_F(RoomInfoLoadTest, TheFileIsReadWholeAndARefusedOneIsFreed)
{
    dir.AddFile("RoomInfo.rnm", std::string(kTwo.begin(), kTwo.end()));
    Start();
    HwSetDebugTools(kDebugToolInspector);
    Hw::cDebugCapture capture;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
    // Taken after Start, so that what the file system itself allocates is not counted.
    const std::size_t before = heap->GetUsedSize();
    EXPECT_EQ(RoomInfoLoad(), 1);
    EXPECT_EQ(RoomInfoRecordCount(), 2);
    EXPECT_TRUE(capture.Contains("[RoomInfo] RoomInfo.rnm loaded: 2 records"));
    EXPECT_EQ(std::string(RoomInfoFindTextB(0x1e0, 0).text), "corner trigger");
    RoomInfoRelease();
    EXPECT_EQ(heap->GetUsedSize(), before);
}

TEST_F(RoomInfoLoadTest, ATruncatedFileIsRefusedOnLoad)
{
    const Bytes cut(kTwo.begin(), kTwo.end() - 50);
    dir.AddFile("RoomInfo.rnm", std::string(cut.begin(), cut.end()));
    Start();
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapGlobal);
    const std::size_t before = heap->GetUsedSize();
    Hw::cDebugCapture capture;
    EXPECT_EQ(RoomInfoLoad(), 0);
    EXPECT_TRUE(capture.Contains("refused"));
    EXPECT_EQ(heap->GetUsedSize(), before) << "the refused buffer is freed";
}

} // namespace
