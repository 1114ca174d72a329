/*
 * Builds a table of the files under a folder and checks lookups in it by path. Build walks the
 * folder once, taking memory from the given heap and keeping to the limits from SetLimits. Lookups
 * then ignore case and take either slash, and GetDiskPath gives back the spelling on disk. GetSize
 * answers 0 for anything it cannot report, so a test that needs the reason also looks at the
 * entry's flags or the debug output.
 */
#include "file/cDvdFst.h"

#include "fixtures/DataDirBuilder.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using fixtures::DataDirBuilder;
using Hw::cDvdFst;

// Members are destroyed in reverse order, so fst goes first, while the heap it was built from
// still exists. A failed ASSERT in SetUp keeps the test body from running.
class cDvdFstTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(heap.Create(16u << 20));
        ASSERT_FALSE(dir.Root().empty());
    }
    Hw::cHeapSystem heap;
    DataDirBuilder dir;
    cDvdFst fst;
};

TEST_F(cDvdFstTest, LooksUpAnyCaseAndSkipsRoomAndSvn)
{
    dir.AddFile("core.dat", std::string(100, 'c'));
    dir.AddFile("St1/R100.dat", std::string(33, 'r'));
    dir.AddFile("St1/Room/r.dat", "x");
    // The skipped names apply to files as well as folders, at the root and below it.
    dir.AddFile("St1/ROOM", "file named room");
    dir.AddFile(".svn/entries", "x");
    dir.AddFile("St1/.SVN/entries", "x");
    dir.AddFolder("empty");
    dir.AddFile("bgm/BGM000.awb", std::string(7, 'b'));
    ASSERT_EQ(fst.Build(dir.Root().c_str(), &heap), 1);

    // A size of 0 stands for "not found". Folders, a leading or doubled separator, and a path that
    // goes on past a file all count as that.
    const struct {
        const char* path;
        std::uint32_t size;
    } cases[] = {
        {"core.dat", 100},       {"CORE.DAT", 100},        {"st1\\r100.dat", 33}, {"ST1\\R100.DAT", 33},
        {"St1/R100.dat", 33},    {"bgm\\bgm000.awb", 7},   {"St1\\Room\\r.dat", 0}, {"st1\\room", 0},
        {".svn\\entries", 0},    {"st1\\.svn\\entries", 0}, {"st2\\r100.dat", 0},   {"st1", 0},
        {"st1\\", 0},            {"\\core.dat", 0},        {"st1\\\\r100.dat", 0}, {"", 0},
        {"core.dat\\x", 0},      {"empty\\x", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fst.GetSize(c.path), c.size) << c.path;
    // 100 + 33 + 7; the skipped files add nothing.
    EXPECT_EQ(fst.GetTotalSize(), 140u);
    EXPECT_EQ(fst.GetFileCount(), 3);
    EXPECT_EQ(fst.GetDirCount(), 3); // St1, bgm, empty

    char disk[64];
    ASSERT_EQ(fst.GetDiskPath("st1\\r100.dat", disk, sizeof disk), 1);
    EXPECT_STREQ(disk, "St1/R100.dat");
    // "St1/R100.dat" has 12 characters and needs 13 bytes with its NUL, so this buffer is one
    // short.
    EXPECT_EQ(fst.GetDiskPath("st1\\r100.dat", disk, 12), 0) << "a name that does not fit is refused";
    EXPECT_EQ(fst.GetDiskPath("nothing", disk, sizeof disk), 0);
}

TEST_F(cDvdFstTest, NamesThatDifferOnlyInCaseResolveToTheFirstInByteOrder)
{
    // The lower-case file is made first and has another length, so a winner picked by creation
    // order would show up as 7. 'C' sorts before 'c', which makes "Core.dat" with its 5 bytes the
    // one found.
    dir.AddFile("core.dat", std::string(7, 'l'));
    dir.AddFile("Core.dat", std::string(5, 'u'));
    dir.AddFile("sub/a.bin", "1");
    dir.AddFile("SUB/a.bin", "22");
    ASSERT_EQ(fst.Build(dir.Root().c_str(), &heap), 1);
    char disk[64];
    for (const char* path : {"core.dat", "CORE.DAT", "Core.dat"}) {
        EXPECT_EQ(fst.GetSize(path), 5u) << path;
        ASSERT_EQ(fst.GetDiskPath(path, disk, sizeof disk), 1);
        EXPECT_STREQ(disk, "Core.dat");
    }
    EXPECT_EQ(fst.GetSize("sub\\A.BIN"), 2u);
}

TEST_F(cDvdFstTest, FollowsFileLinksButNotFolderLinks)
{
    dir.AddFile("real/a.dat", "abcd");
    dir.AddLink("linked", dir.PathOf("real"));
    dir.AddLink("alias.dat", dir.PathOf("real/a.dat"));
    dir.AddLink("dangling.dat", dir.PathOf("gone.dat"));
    ASSERT_EQ(fst.Build(dir.Root().c_str(), &heap), 1);
    EXPECT_EQ(fst.GetSize("real\\a.dat"), 4u);
    EXPECT_EQ(fst.GetSize("alias.dat"), 4u);
    EXPECT_EQ(fst.GetSize("linked\\a.dat"), 0u);
    EXPECT_EQ(fst.GetSize("dangling.dat"), 0u);
}

TEST_F(cDvdFstTest, MarksFilesOfFourGigabytesTooLarge)
{
    // The first size does not fit in 32 bits, where it would read as 10; the second is the largest
    // that does.
    ASSERT_TRUE(dir.AddSparseFile("big.bin", (1ull << 32) + 10));
    ASSERT_TRUE(dir.AddSparseFile("justbelow.bin", (1ull << 32) - 1));
    ASSERT_EQ(fst.Build(dir.Root().c_str(), &heap), 1);
    Hw::cDebugCapture capture;
    // An oversized file stays in the table with a flag, so Find still returns it while GetSize
    // reports 0 and writes a message.
    const cDvdFst::cFileItem* big = fst.Find("BIG.BIN");
    ASSERT_NE(big, nullptr);
    EXPECT_TRUE(big->flags & cDvdFst::kTooLarge);
    EXPECT_EQ(fst.GetSize("big.bin"), 0u);
    EXPECT_TRUE(capture.Contains("4GB"));
    EXPECT_EQ(fst.GetSize("justbelow.bin"), 0xFFFFFFFFu);
    // The total is wider than 32 bits and includes the oversized file: (2^32 + 10) + (2^32 - 1) =
    // 2^33 + 9.
    EXPECT_EQ(fst.GetTotalSize(), (2ull << 32) + 9);
}

TEST_F(cDvdFstTest, FailsWhenALimitIsExceededOrTheFolderIsMissing)
{
    for (int i = 0; i < 4; ++i)
        dir.AddFile("d" + std::to_string(i) + "/file" + std::to_string(i) + ".dat", "x");
    // Four folders fit a node limit of 4, so the root does not use one up. The names alone come to
    // 4 x (2 + 9) = 44 characters, too many for a pool of 40.
    const struct {
        int nodes, files;
        std::size_t pool;
        int ok;
    } cases[] = {
        {4, 4, 1000, 1}, {3, 4, 1000, 0}, {4, 3, 1000, 0}, {4, 4, 40, 0},
    };
    for (const auto& c : cases) {
        Hw::cDebugCapture capture;
        fst.SetLimits(c.nodes, c.files, c.pool);
        EXPECT_EQ(fst.Build(dir.Root().c_str(), &heap), c.ok) << c.nodes << " " << c.files << " " << c.pool;
        // The same table is rebuilt without a Destroy between, so the second case also shows that
        // a failed Build leaves nothing of the earlier success.
        EXPECT_EQ(fst.IsBuilt(), c.ok == 1);
        if (!c.ok)
            EXPECT_TRUE(capture.Contains("ファイルサイズテーブルの作成に失敗しました"));
        else
            EXPECT_TRUE(capture.Contains("ファイルサイズテーブル作成("));
    }
    // The last case left a pool of 40, with which the final Build would fail.
    fst.SetLimits(128, 12000, 96000);
    EXPECT_EQ(fst.Build((dir.Root() + "missing").c_str(), &heap), 0);
    EXPECT_EQ(fst.GetSize("d0\\file0.dat"), 0u);
    EXPECT_EQ(fst.Build(dir.Root().c_str(), &heap), 1);
    fst.Destroy();
    // Nothing may remain on the heap, neither from the last table nor from the failed and replaced
    // ones before it.
    EXPECT_EQ(heap.GetUsedSize(), 0u);
}

} // namespace
