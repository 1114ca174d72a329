/*
 * Checks the leaderboard reads, the row accessors, the score upload and the upload at a chapter's
 * end. A read needs a context from BeginRankingRead; a request then runs until RankingPump
 * finishes it or EndRankingRead cancels it, and the accessors take their values from the context's
 * result buffer. Uploads need the service online and run one at a time, so the tests pump between
 * them. The online switch, the local user name and the game progress are global state: the fixture
 * resets the first two, and the chapter test clears the progress itself.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "save/LeaderboardService.h"
#include "save/SaveData.h"
#include "scene/BattleResults.h"
#include "scene/ChapterRecords.h"
#include "scene/GameProgress.h"
#include "scene/Ranking.h"

namespace {

// A function-local static, created on the first call and shared by the tests that open a read
// context. The IsCreated check keeps Create from running again on later calls.
Hw::cHeap* Heap()
{
    static Hw::cHeapSystem heap;
    if (!heap.IsCreated())
        heap.Create(1 << 20);
    return &heap;
}

struct RankingTest : ::testing::Test {
    void SetUp() override { ASSERT_EQ(RankingStartup(), 1); }
    // Also runs after a test that left an upload going or stopped at an ASSERT. The read context
    // is closed before RankingShutdown; a test may have closed it already, so EndRankingRead has
    // to accept being called without one.
    void TearDown() override
    {
        EndRankingRead();
        Leaderboards::SetOnlineForTest(false);
        Ranking::SetLocalUserName(nullptr);
        RankingShutdown();
    }
    static void PutWord(std::uint8_t* row, std::size_t at, std::uint32_t v) { std::memcpy(row + at, &v, 4); }
};

TEST_F(RankingTest, OneReadAtATime)
{
    cBoardRecord board;
    board.id = 3;
    EXPECT_EQ(RequestRankingTop(board, 0, 10), 0) << "no read context";
    ASSERT_EQ(BeginRankingRead(Heap()), 1);
    cBoardRecord none;
    EXPECT_EQ(RequestRankingTop(none, 0, 10), 0) << "names no board";
    EXPECT_EQ(RequestRankingTop(board, 0, 10), 1);
    EXPECT_EQ(IsRankingIdle(), 0);
    EXPECT_EQ(RequestRankingRange(board, 5, 10), 0) << "a second read while one runs";
    EXPECT_EQ(RequestRankingAroundUser(board, 10), 0);
    // Finishes the running read: the idle answer goes from 0 to 1 and the status becomes nonzero.
    // Until then the slot is taken, which is why the range and around-user requests above were
    // refused.
    RankingPump();
    EXPECT_EQ(IsRankingIdle(), 1);
    EXPECT_NE(GetRankingStatus(), 0);
    EXPECT_EQ(RequestRankingAroundUser(board, 10), 1) << "free again";
    EndRankingRead();
    EXPECT_EQ(IsRankingIdle(), 1) << "ending the context cancels the read";
    EXPECT_EQ(Ranking::ResultBuffer(), nullptr);
    EXPECT_EQ(BeginRankingRead(nullptr), 0);
}

TEST_F(RankingTest, RowsOfTheResult)
{
    ASSERT_EQ(BeginRankingRead(Heap()), 1);
    // The first kRowSize bytes are a header with the total at 4, the row count at 8, the board
    // name at 16 and the user's rank at 56. Result row 0 starts one kRowSize later, so
    // GetRankingName(0) reads from row1.
    std::uint8_t* buffer = Ranking::ResultBuffer();
    PutWord(buffer, 4, 1234);
    PutWord(buffer, 8, 2);
    // Copies the 22 characters without a terminator, so the string comparison below relies on the
    // byte after them being zero already.
    std::memcpy(buffer + 16, "Board of chapter three", 22);
    PutWord(buffer, 56, 77);
    std::uint8_t* row1 = buffer + Ranking::kRowSize;
    std::memset(row1 + 16, 'A', 32); // a name that fills its field
    // The id is stored low word first: 0x89ABCDEF at 48 and 0x01234567 at 52 give
    // 0x0123456789ABCDEF. Its first byte directly follows the 32-byte name and is not zero, so a
    // name read without a limit would run on into the id.
    PutWord(row1, 48, 0x89ABCDEFu);
    PutWord(row1, 52, 0x01234567u);
    PutWord(row1, 56, 5);
    row1[64] = 31;
    PutWord(row1, 80, 100);
    PutWord(row1, 84, 200);
    PutWord(row1, 88, 300);
    // Items are 8 bytes apart, a byte at 96 + 8k and a word at 100 + 8k, so item 3 uses 120 and
    // 124. The second word array starts at 256, which puts item 17 at 392.
    row1[96 + 8 * 3] = 9;
    PutWord(row1, 100 + 8 * 3, 0xFFFFFFFFu);
    PutWord(row1, 256 + 8 * 17, 42);
    std::memcpy(buffer + 2 * Ranking::kRowSize + 16, "local", 5);

    EXPECT_EQ(GetRankingTotal(), 1234);
    EXPECT_EQ(GetRankingRowCount(), 2);
    EXPECT_STREQ(GetRankingBoardName(), "Board of chapter three");
    EXPECT_EQ(GetRankingUserRank(), 77);
    EXPECT_EQ(std::strlen(GetRankingName(0)), 32u) << "a full name field stays inside its row";
    EXPECT_EQ(GetRankingUserId(0), 0x0123456789ABCDEFull);
    EXPECT_EQ(GetRankingRank(0), 5);
    EXPECT_EQ(GetRankingSmallValue(0), 31);
    EXPECT_EQ(GetRankingValueA(0), 100);
    EXPECT_EQ(GetRankingValueB(0), 200);
    EXPECT_EQ(GetRankingValueC(0), 300);
    EXPECT_EQ(GetRankingItemByte(0, 3), 9);
    EXPECT_EQ(GetRankingItemWord(0, 3), -1);
    EXPECT_EQ(GetRankingItemWord2(0, 17), 42);
    for (int k : {-1, Ranking::kItems})
        EXPECT_EQ(GetRankingItemWord2(0, k), 0) << k;
    for (int i : {-1, Ranking::kRows}) {
        EXPECT_EQ(GetRankingRank(i), 0) << i;
        EXPECT_STREQ(GetRankingName(i), "") << i;
        EXPECT_EQ(GetRankingUserId(i), 0u) << i;
    }
    EXPECT_EQ(IsRankingRowLocalUser(1), 0) << "no local name";
    // The row holds "local" in lower case, so the match has to ignore case.
    Ranking::SetLocalUserName("LOCAL");
    EXPECT_EQ(IsRankingRowLocalUser(1), 1);
    EXPECT_EQ(IsRankingRowLocalUser(0), 0);
    EndRankingRead();
    EXPECT_EQ(GetRankingTotal(), 0);
    EXPECT_EQ(IsRankingRowLocalUser(1), 0);
}

TEST_F(RankingTest, UploadRules)
{
    EXPECT_EQ(UploadRankingScore(2, 3), 0) << "offline";
    Leaderboards::SetOnlineForTest(true);
    EXPECT_EQ(IsRankingAvailable(), 1);
    struct Case {
        int difficulty, chapter, accepted;
    };
    const Case cases[] = {{1, 3, 0}, {0, 3, 0}, {2, -1, 0}, {2, 3, 1}, {4, 19, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(UploadRankingScore(c.difficulty, c.chapter), c.accepted) << c.difficulty << " " << c.chapter;
        // Ends the upload an accepted case started. Without it the {4, 19} case would be refused
        // as busy, like the very last call of this test.
        RankingPump();
    }
    EXPECT_EQ(UploadRankingScore(3, 4), 1);
    EXPECT_EQ(UploadRankingScore(3, 5), 0) << "an upload runs";
}


TEST_F(RankingTest, TheChapterEndUploadsAGradedStoredResultOnceUntilANewOneIsStored)
{
    Leaderboards::SetOnlineForTest(true);
    struct Case {
        const char* name;
        int chapter, difficulty;
        std::int8_t rank;
        std::uint32_t tallyFlags;
        bool online, uploaded;
    };
    const Case cases[] = {
        {"a graded result", 3, 2, 5, 0, true, true},
        {"the top rank", 3, 4, 8, 0, true, true},
        {"rank 2 is not graded", 3, 2, 2, 0, true, false},
        {"rank 9 is no rank", 3, 2, 9, 0, true, false},
        {"a result not to be stored", 3, 2, 5, 1, true, false},
        {"difficulty 1 is refused", 3, 1, 5, 0, true, false},
        {"chapter 19 goes as difficulty 2", 19, 1, 5, 0, true, true},
        {"offline", 3, 2, 5, 0, false, false},
        {"no such chapter", 20, 2, 5, 0, true, false},
    };
    for (const Case& c : cases) {
        cGameProgress::Clear();
        Leaderboards::SetOnlineForTest(c.online);
        gGameProgress.chapter = c.chapter;
        gGameProgress.difficulty = c.difficulty;
        cChapterRecord* r = ChapterRecordGet(c.chapter, c.difficulty);
        if (r != nullptr) {
            r->summary[0] = c.rank;
            // The word at offset 16 of the summary holds the tally flags; a value of 1 there keeps
            // the result from being uploaded.
            std::memcpy(&r->summary[16], &c.tallyFlags, sizeof c.tallyFlags);
        }
        ChapterUploadResult();
        // Read before the pump, which ends the upload and would hide it.
        EXPECT_EQ(Leaderboards::IsUploading(), c.uploaded ? 1 : 0) << c.name;
        if (r != nullptr) {
            EXPECT_EQ((r->flags & kChapterUploaded) != 0, c.uploaded) << c.name;
        }
        RankingPump();
    }

    // Marked: the next chapter end sends nothing; a newly stored result goes.
    cGameProgress::Clear();
    Leaderboards::SetOnlineForTest(true);
    gGameProgress.chapter = 4;
    gGameProgress.difficulty = 2;
    cChapterRecord* r = ChapterRecordGet(4, 2);
    r->summary[0] = 6;
    ChapterUploadResult();
    RankingPump();
    ChapterUploadResult();
    EXPECT_EQ(Leaderboards::IsUploading(), 0) << "already uploaded";
    // Storing a new result clears the uploaded mark. The rank is written after the store, so a
    // graded value is there whatever the store put in the record.
    ChapterTallyReset();
    ChapterStoreResult();
    EXPECT_EQ(r->flags & kChapterUploaded, 0u) << "a new result is stored";
    r->summary[0] = 7;
    ChapterUploadResult();
    EXPECT_EQ(Leaderboards::IsUploading(), 1);
    RankingPump();
    cGameProgress::Clear();
}

} // namespace
