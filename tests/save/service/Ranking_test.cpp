/*
 * Checks the functions through which a ranking is requested and read, and the rules by which a
 * chapter's result is uploaded, over a local store in a temporary folder. Each test begins
 * offline, with the ranking started and a test heap as the default one. To read, a test opens a
 * read context, which provides the result buffer until EndRankingRead; a request is then carried
 * on by callbacks and RankingPump, or answered at once by the generator in test mode. The uploader
 * and the game progress are global, so the upload tests reset them between cases and at the end.
 */
#include <gtest/gtest.h>

#include <cstring>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/service/LocalServiceStore.h"
#include "platform/service/ServiceClient.h"
#include "save/SaveData.h"
#include "save/ScoreUpload.h"
#include "scene/BattleResults.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"
#include "save/Ranking.h"

namespace {

Hw::cHeap* Heap()
{
    // One heap of 1 MB serves all the tests here: it is created on first use and outlives the
    // fixtures that set it as the default.
    static Hw::cHeapSystem heap;
    if (!heap.IsCreated())
        heap.Create(1 << 20);
    return &heap;
}

// Online: the local client over a store of its own; offline: its
// logged-on answer failed.
void SetOnline(bool online)
{
    if (online)
        Platform::ClearServiceFaults();
    else
        Platform::SetServiceFault(Platform::eServiceCall::LoggedOn, {true, 0, false});
}

int IsUploading()
{
    return ScoreUpload::IsIdle() ? 0 : 1;
}

struct RankingTest : ::testing::Test {
    void SetUp() override
    {
        // The process id keeps two runs of the tests at the same time out of each other's folder.
        folder = std::filesystem::temp_directory_path() / ("zv_glue_" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / Platform::LocalServiceStore::kFileName) << "user 00000000000000c7\n";
        ASSERT_TRUE(Platform::GetLocalServiceStore().Open(folder.string()));
        ASSERT_TRUE(Platform::ServiceStartup());
        // Kept so that TearDown can put it back, which it does last, after everything that may
        // still use the test heap has been shut down.
        previousHeap = Hw::GetDefaultHeap();
        Hw::SetDefaultHeap(Heap());
        ASSERT_EQ(RankingInit(), 1);
        SetOnline(false);
    }
    void TearDown() override
    {
        // The read is ended before the ranking, the client and the store go, in that order, so no
        // request is left running over a closed service.
        EndRankingRead();
        Ranking::SetTestMode(0);
        Platform::ClearServiceFaults();
        RankingGlueShutdown();
        Platform::ServiceShutdown();
        Platform::GetLocalServiceStore().Close();
        std::filesystem::remove_all(folder);
        Hw::SetDefaultHeap(previousHeap);
    }
    std::filesystem::path folder;
    Hw::cHeap* previousHeap = nullptr;
    // Copies the word bytewise, so any offset will do; the row is plain bytes.
    static void PutWord(std::uint8_t* row, std::size_t at, std::uint32_t v) { std::memcpy(row + at, &v, 4); }
};

TEST_F(RankingTest, OneReadAtATime)
{
    SetOnline(true);
    const RankingKey board{3, 2, 0, 0};
    EXPECT_EQ(RequestRankingTop(board, 0, 10), 0) << "no read context";
    ASSERT_EQ(BeginRankingRead(Heap()), 1);
    const RankingKey none{3, 0, 0, 0};
    EXPECT_EQ(RequestRankingTop(none, 0, 10), 0) << "names no board";
    EXPECT_EQ(RequestRankingTop(board, 0, 10), 1);
    EXPECT_EQ(IsRankingIdle(), 0);
    EXPECT_EQ(RequestRankingRange(board, 5, 10), 0) << "a second read while one runs";
    EXPECT_EQ(RequestRankingAroundUser(board, 10), 0);
    // Runs at most 20 turns, so a read that never ends fails the check below instead of hanging
    // the test.
    for (int i = 0; i < 20 && !IsRankingIdle(); ++i) {
        Platform::ServiceRunCallbacks();
        RankingPump();
    }
    EXPECT_EQ(IsRankingIdle(), 1);
    EXPECT_EQ(GetRankingStatus(), 1) << "the own entry's download answered";
    EXPECT_EQ(GetRankingRowCount(), 0) << "an empty board";
    // Left unfinished on purpose: the EndRankingRead that follows has to cancel a read still under
    // way.
    EXPECT_EQ(RequestRankingAroundUser(board, 10), 1) << "free again";
    EndRankingRead();
    EXPECT_EQ(IsRankingIdle(), 1) << "ending the context cancels the read";
    EXPECT_EQ(Ranking::ResultBuffer(), nullptr);
    EXPECT_EQ(BeginRankingRead(nullptr), 0);
}

// Writes the buffer by hand and reads it back through the getters. The first row's place holds the
// header, the board name and the user's own entry, so index i of a getter means row i + 1 of the
// buffer.
TEST_F(RankingTest, RowsOfTheResult)
{
    ASSERT_EQ(BeginRankingRead(Heap()), 1);
    std::uint8_t* buffer = Ranking::ResultBuffer();
    PutWord(buffer, 4, 1234);
    PutWord(buffer, 8, 2);
    // Copies the 22 characters without a terminator; the string ends only because the buffer's
    // next byte is zero.
    std::memcpy(buffer + 16, "Board of chapter three", 22);
    PutWord(buffer, 56, 77);
    std::uint8_t* row1 = buffer + Ranking::kRowSize;
    std::memset(row1 + 16, 'A', 32); // a name that fills its field
    // The user id follows the name directly and its first byte is not zero, so the name getter
    // must stop at 32 characters by itself. The low word is stored first: these two give
    // 0x0123456789ABCDEF.
    PutWord(row1, 48, 0x89ABCDEFu);
    PutWord(row1, 52, 0x01234567u);
    PutWord(row1, 56, 5);
    row1[64] = 31;
    PutWord(row1, 80, 100);
    PutWord(row1, 84, 200);
    PutWord(row1, 88, 300);
    // Items are 8 bytes apart from byte 96, with a byte at 0 and a word at 4 in each: item 3 has
    // them at 120 and 124. A second row of words starts at 256, which puts number 17 at 392.
    row1[96 + 8 * 3] = 9;
    PutWord(row1, 100 + 8 * 3, 0xFFFFFFFFu);
    PutWord(row1, 256 + 8 * 17, 42);
    std::memcpy(buffer + 2 * Ranking::kRowSize + 16, "player0", 7);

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
    // An index just below or just past the rows gives 0 or an empty string and reads nothing
    // outside the buffer.
    for (int i : {-1, Ranking::kRows}) {
        EXPECT_EQ(GetRankingRank(i), 0) << i;
        EXPECT_STREQ(GetRankingName(i), "") << i;
        EXPECT_EQ(GetRankingUserId(i), 0u) << i;
    }
    EXPECT_EQ(IsRankingRowLocalUser(1), 1) << "GetUserName's \"Player0\", case ignored";
    EXPECT_EQ(IsRankingRowLocalUser(0), 0);
    EndRankingRead();
    EXPECT_EQ(GetRankingTotal(), 0);
    EXPECT_EQ(IsRankingRowLocalUser(1), 0);
}

TEST_F(RankingTest, UploadRules)
{
    cGameProgress::Clear();
    // Gives every chapter used below a result of type 5 on all five difficulties, so a refusal can
    // only come from the rule under test.
    for (int c : {3, 4, 5, 19})
        for (int d = 0; d < 5; ++d)
            ChapterRecordGet(c, d)->summary[0] = 5;
    EXPECT_EQ(IsRankingAvailable(), 0);
    EXPECT_EQ(ScoreUpload::Start(2, 3), 0) << "offline";
    SetOnline(true);
    EXPECT_EQ(IsRankingAvailable(), 1);
    struct Case {
        int difficulty, chapter, accepted;
    };
    const Case cases[] = {{1, 3, 0}, {0, 3, 0}, {2, -1, 0}, {2, 3, 1}, {4, 19, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ScoreUpload::Start(c.difficulty, c.chapter, Heap()), c.accepted) << c.difficulty << " " << c.chapter;
        // Clears an accepted upload, which would otherwise make the next case fail as a second
        // one.
        ScoreUpload::Init();
    }
    EXPECT_EQ(ScoreUpload::Start(3, 4, Heap()), 1);
    EXPECT_EQ(ScoreUpload::Start(3, 5, Heap()), 0) << "an upload runs";
    ScoreUpload::Init();
    cGameProgress::Clear();
}

// The service is still offline here, as SetUp left it, and no pump runs: in test mode the table is
// complete when the request returns.
TEST_F(RankingTest, TheTestModeFillsTheTableFromTheGenerator)
{
    ASSERT_EQ(BeginRankingRead(Heap()), 1);
    Ranking::SetTestMode(1);
    const RankingKey board{3, 2, 0, 0};
    EXPECT_EQ(RequestRankingRange(board, 0, 10), 0) << "mode 1 refuses a first argument of 0";
    // Starts at rank 5 and asks for 10 rows, so the last one, index 9, has rank 5 + 10 - 1 = 14.
    ASSERT_EQ(RequestRankingRange(board, 5, 10), 1);
    EXPECT_EQ(GetRankingStatus(), 1);
    EXPECT_EQ(GetRankingTotal(), 1502);
    EXPECT_EQ(GetRankingRowCount(), 10);
    EXPECT_EQ(GetRankingRank(0), 5);
    EXPECT_EQ(GetRankingRank(9), 14);
    EXPECT_EQ(GetRankingUserRank(), 701);
    EXPECT_EQ(GetRankingUserSmallValue(), 31);
    EXPECT_EQ(GetRankingUserValueA(), 4);
    EXPECT_EQ(GetRankingUserValueB(), 646002);
    EXPECT_EQ(GetRankingUserValueC(), 60625);
    ASSERT_EQ(RequestRankingAroundUser(board, 10), 1);
    // With 10 rows asked for, the list starts at 701 - 10 / 2 = 696, which places the user's rank
    // 701 inside it.
    EXPECT_EQ(GetRankingRank(0), 696) << "B = 701 - n / 2";
    ASSERT_EQ(RequestRankingTop(board, 0, 10), 1);
    // The top list has its fixed 22 rows here, whatever count is passed.
    EXPECT_EQ(GetRankingRowCount(), 22);
}


TEST_F(RankingTest, TheChapterEndUploadsAGradedStoredResultOnceUntilANewOneIsStored)
{
    SetOnline(true);
    struct Case {
        const char* name;
        int chapter, difficulty;
        std::int8_t rank;
        std::uint32_t tallyFlags;
        bool online, uploaded;
    };
    // The columns after the name are chapter, difficulty, rank, flags word, online and whether an
    // upload is expected.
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
        SetOnline(c.online);
        gGameProgress.chapter = c.chapter;
        gGameProgress.difficulty = c.difficulty;
        // May be null, as for chapter 20, so the record is tested before each use.
        cChapterRecord* r = ChapterRecordGet(c.chapter, c.difficulty);
        // Chapter 19's result is filed under difficulty 2.
        for (cChapterRecord* s : {r, c.chapter == 19 ? ChapterRecordGet(c.chapter, 2) : nullptr})
            if (s != nullptr) {
                s->summary[0] = c.rank;
                // The flags word sits at byte 16 of the summary; a 1 there keeps the result from
                // being sent.
                std::memcpy(&s->summary[16], &c.tallyFlags, sizeof c.tallyFlags);
            }
        ChapterUploadResult();
        EXPECT_EQ(IsUploading(), c.uploaded ? 1 : 0) << c.name;
        if (r != nullptr) {
            // The mark must follow the upload exactly: a refused or offline result stays unmarked,
            // so a later chapter end can still send it.
            EXPECT_EQ((r->flags & kChapterUploaded) != 0, c.uploaded) << c.name;
        }
        ScoreUpload::Init();
    }

    // Marked: the next chapter end sends nothing; a newly stored result goes.
    cGameProgress::Clear();
    SetOnline(true);
    gGameProgress.chapter = 4;
    gGameProgress.difficulty = 2;
    cChapterRecord* r = ChapterRecordGet(4, 2);
    r->summary[0] = 6;
    ChapterUploadResult();
    // Empties the uploader first, so that the next refusal is due to the record's mark and not to
    // an upload still running.
    ScoreUpload::Init();
    ChapterUploadResult();
    EXPECT_EQ(IsUploading(), 0) << "already uploaded";
    ChapterTallyReset();
    ChapterStoreResult();
    EXPECT_EQ(r->flags & kChapterUploaded, 0u) << "a new result is stored";
    // Set by hand again, so the result is graded whatever the store wrote from the cleared tally.
    r->summary[0] = 7;
    ChapterUploadResult();
    EXPECT_EQ(IsUploading(), 1);
    ScoreUpload::Init();
    cGameProgress::Clear();
}

} // namespace
