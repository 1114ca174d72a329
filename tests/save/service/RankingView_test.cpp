// The ranking view and the score upload over the local client, and the
// test generator.

#include "RankingRig.h"

#include "file/archive/ByteLoad.h"
#include "platform/service/LocalLeaderboards.h"
#include "save/HwAchievements.h"
#include "save/RankingGenerator.h"
#include "save/RankingView.h"
#include "save/ScoreUpload.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"

#include <cstring>
#include <vector>

namespace {

using namespace ranking_rig;

// A stored result record: {type, score, second, third, flags}.
void PutResult(void* at, std::int8_t type, std::int32_t score, std::int32_t second, std::int32_t third,
               std::uint32_t flags = 0)
{
    // Lays out 20 bytes: the type at 0, the three values at 4, 8 and 12, the flags at 16. Bytes 1
    // to 3 stay zero. The copies go through memcpy because the target is a plain byte array with
    // no promised alignment.
    auto* p = static_cast<std::uint8_t*>(at);
    std::memset(p, 0, 20);
    p[0] = static_cast<std::uint8_t>(type);
    std::memcpy(p + 4, &score, 4);
    std::memcpy(p + 8, &second, 4);
    std::memcpy(p + 12, &third, 4);
    std::memcpy(p + 16, &flags, 4);
}

// The table is bytes, so a word is put together from four of them, lowest first, and then read as
// signed.
std::int32_t Word(const std::uint8_t* p)
{
    return static_cast<std::int32_t>(ByteLoad::LE32(p));
}

class RankingViewTest : public RankingRig {
protected:
    void SetUp() override
    {
        // The base goes first: the parts started below need the open client and the ranking
        // requests.
        RankingRig::SetUp();
        cGameProgress::Clear();
        ASSERT_EQ(PlatformServicesStartup(nullptr), 1);
        RankingView::Init();
        ScoreUpload::Init();
        // The view keeps working on these members between steps, so TearDown takes the pointers
        // back before the fixture and its heap are gone.
        RankingView::SetBuffers(&idList, table.data(), &heap);
    }
    void TearDown() override
    {
        RankingView::SetBuffers(nullptr, nullptr, nullptr);
        ScoreUpload::Init();
        PlatformServicesShutdown();
        RankingRig::TearDown();
    }
    // The service frame runs before the two steps, so an answer that arrives in a frame can be
    // used by the view and the upload in that same frame. The default of 60 frames is meant to
    // carry a whole upload or request to its end; the tests check IsIdle afterwards.
    void Pump(int frames = 60)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            RankingView::Step();
            ScoreUpload::Step();
        }
    }
    RankingRequest idList{};
    std::vector<std::uint8_t> table = std::vector<std::uint8_t>(RankingView::kTableSize);
};

// The expected values are 0x7FFFFFFFFFFFFFFF minus the score, so 0 gives the largest number and
// 5000 a smaller one than 4999. On a board where the larger number wins, the lower score is
// therefore the better one. For -1 the difference goes one past the largest signed value and comes
// out as the smallest.
TEST(RankingScore, AHigherScoreRanksSmallerAndZeroRanksHighest)
{
    EXPECT_EQ(ScoreUpload::RankedScore(0), 0x7FFFFFFFFFFFFFFFll);
    EXPECT_EQ(ScoreUpload::RankedScore(1), 0x7FFFFFFFFFFFFFFEll);
    EXPECT_LT(ScoreUpload::RankedScore(5000), ScoreUpload::RankedScore(4999));
    EXPECT_EQ(ScoreUpload::RankedScore(-1), static_cast<std::int64_t>(0x8000000000000000ull)) << "as the words give it";
}

TEST_F(RankingViewTest, StartBuildsTwoOrFourRecordsAndChapter19HasNoTotal)
{
    // The chapter result of type 5 gives two records, and the total of type 7 gives four, which
    // makes the 6 expected below.
    PutResult(ChapterRecordGet(3, 2)->summary, 5, 900, 40, 7);
    PutResult(GetDifficultySummary(2), 7, 8000, 300, 70);
    gGameProgress.variant = 0x1F;
    ASSERT_EQ(ScoreUpload::Start(2, 3, &heap), 1);
    ASSERT_EQ(ScoreUpload::RecordCount(), 6) << "2 for the chapter, 4 for a type-7 total";
    const ScoreUpload::cScoreRecord& a = ScoreUpload::Record(0);
    EXPECT_EQ(a.board, static_cast<std::int32_t>(RankingBoardIndex({2, 3, 0, 0})));
    EXPECT_EQ(a.items[0].id, 0x20000001);
    EXPECT_EQ(a.items[0].value, ScoreUpload::RankedScore(900));
    EXPECT_EQ(a.items[1].value, 0x1F) << "the icon byte";
    EXPECT_EQ(a.items[3].value, 5);
    EXPECT_EQ(a.items[46].id, 0x2000002D);
    // Only the first value is turned round for ranking; the second goes in as it is, so 40 stays
    // 40.
    EXPECT_EQ(ScoreUpload::Record(1).items[0].value, 40) << "record B ranks the second value";
    EXPECT_EQ(ScoreUpload::Record(1).board, static_cast<std::int32_t>(RankingBoardIndex({2, 3, 0, 1})));
    // The chapter's pair takes records 0 and 1, and the total's four follow at 2 to 5. Record 4 is
    // thus the third of the total, filed under 20 in place of a chapter.
    EXPECT_EQ(ScoreUpload::Record(4).board, static_cast<std::int32_t>(RankingBoardIndex({2, 20, 1, 0})));
    EXPECT_EQ(ScoreUpload::Record(2).items[7].value, (std::int64_t{0} << 32) | 0) << "chapter 1 has no result";
    EXPECT_EQ(ScoreUpload::Start(2, 3, &heap), 0) << "one upload at a time";
    // Drops the waiting upload; without this the next Start would be refused as a second one.
    ScoreUpload::Init();

    // The total of type 7 from above is still stored, so the count of 4 shows that chapter 19
    // leaves it out. Chapter 4 with the same result gives 4 + 4 = 8.
    PutResult(ChapterRecordGet(19, 2)->summary, 7, 100, 1, 1);
    ASSERT_EQ(ScoreUpload::Start(2, 19, &heap), 1);
    EXPECT_EQ(ScoreUpload::RecordCount(), 4) << "no game-total records for chapter 19";
    ScoreUpload::Init();
    PutResult(ChapterRecordGet(4, 2)->summary, 7, 100, 1, 1);
    ASSERT_EQ(ScoreUpload::Start(2, 4, &heap), 1);
    EXPECT_EQ(ScoreUpload::RecordCount(), 8) << "two type-7 results fill all eight";
}

// Each call differs from an accepted one in a single point: the type, the flags word, the
// difficulty, the chapter or the connection. The last call repeats the good values with the fault
// cleared, which shows that none of the refusals left an upload behind.
TEST_F(RankingViewTest, StartIsRefused)
{
    PutResult(ChapterRecordGet(3, 2)->summary, 2, 900, 40, 7);
    EXPECT_EQ(ScoreUpload::Start(2, 3, &heap), 0) << "type 2 builds nothing";
    PutResult(ChapterRecordGet(3, 2)->summary, 5, 900, 40, 7, 1);
    EXPECT_EQ(ScoreUpload::Start(2, 3, &heap), 0) << "not to be uploaded";
    PutResult(ChapterRecordGet(3, 2)->summary, 5, 900, 40, 7);
    EXPECT_EQ(ScoreUpload::Start(1, 3, &heap), 0);
    EXPECT_EQ(ScoreUpload::Start(2, -1, &heap), 0);
    EXPECT_EQ(ScoreUpload::Start(2, 25, &heap), 0) << "no such chapter";
    Platform::SetServiceFault(Platform::eServiceCall::LoggedOn, {true, 0, false});
    EXPECT_EQ(ScoreUpload::Start(2, 3, &heap), 0) << "offline";
    Platform::ClearServiceFaults();
    EXPECT_EQ(ScoreUpload::Start(2, 3, &heap), 1);
}

TEST_F(RankingViewTest, UploadsGoWhereTheyBeatTheBoardAndTheViewReadsThemBack)
{
    PutResult(ChapterRecordGet(5, 3)->summary, 6, 1200, 55, 9);
    ASSERT_EQ(ScoreUpload::Start(3, 5, &heap), 1);
    Pump();
    ASSERT_EQ(ScoreUpload::IsIdle(), 1);
    EXPECT_EQ(ScoreUpload::UploadCount(), 2) << "no entries yet";
    const int board = static_cast<int>(RankingBoardIndex({3, 5, 0, 0}));
    ASSERT_EQ(Platform::GetLocalServiceStore().Leaderboards().Board(board).size(), 1u);

    ASSERT_EQ(ScoreUpload::Start(3, 5, &heap), 1);
    Pump();
    EXPECT_EQ(ScoreUpload::UploadCount(), 0) << "equal ranked values are not sent";
    // 1100 becomes a larger ranked value than 1200 and replaces the entry on the first board. The
    // second value is compared directly, and 50 is below the stored 55, so that board is left
    // alone and one upload is counted.
    PutResult(ChapterRecordGet(5, 3)->summary, 6, 1100, 50, 9);
    ASSERT_EQ(ScoreUpload::Start(3, 5, &heap), 1);
    Pump();
    EXPECT_EQ(ScoreUpload::UploadCount(), 1) << "a faster time beats the board, a lower second value does not";

    ASSERT_EQ(RankingView::RequestMode1({3, 5, 0, 0}, 1, 10), 1);
    EXPECT_EQ(RankingView::RequestMode1({3, 5, 0, 0}, 1, 10), 0) << "one at a time";
    Pump();
    ASSERT_EQ(RankingView::IsIdle(), 1);
    EXPECT_EQ(RankingView::IsDone(), 1);
    // The table opens with the board, the total number of entries and the number of rows filled,
    // one word each.
    EXPECT_EQ(Word(table.data()), board);
    EXPECT_EQ(Word(table.data() + 4), 1);
    EXPECT_EQ(Word(table.data() + 8), 1);
    // Row 0 is the user's own entry and row 1 the first of the list. With a single entry on the
    // board both show the same player.
    for (int r : {0, 1}) {
        const std::uint8_t* row = table.data() + RankingView::RowAt(r);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(row), 7), "Player0") << r;
        EXPECT_EQ(Word(row + RankingView::kRowRank), 1);
        EXPECT_EQ(Word(row + RankingView::kRowType), 6);
        EXPECT_EQ(Word(row + RankingView::kRowScore), 1100);
        // The 50 comes from the details sent along with the score to this board; the board of the
        // second value still holds 55.
        EXPECT_EQ(Word(row + RankingView::kRowSecond), 50);
        EXPECT_EQ(Word(row + RankingView::kRowThird), 9);
    }
    EXPECT_EQ(RankingView::Request(0, {3, 0, 0, 0}, 0, 1), 0) << "a key without a board";
}

// The columns carry the details by position, but a detail counts only if its id fits too: column 4
// has a foreign id, so the score reads 0 although its value is 9.
TEST(RankingViewRows, AnEntryWithRankZeroKeepsOnlyItsNameAndUser)
{
    RankingColumn columns[8] = {};
    columns[1] = {0x20000044, 0, 2, 0, 31};
    columns[3] = {0x10000002, 0, 2, 0, 4};
    columns[4] = {0x77, 0, 2, 0, 9}; // not the score's id
    RankingResultEntry e{};
    // Fills the name to its last byte with no terminator, so row[31] shows that all 32 bytes are
    // copied.
    std::memset(e.name, 'N', sizeof e.name);
    e.user = 0x1122334455667788ull;
    e.columns = columns;
    e.columnCount = 8;
    // Starts from 0xEE so that a field the conversion fails to clear shows up in the loop below.
    std::vector<std::uint8_t> row(RankingView::kRowSize, 0xEE);
    RankingView::ConvertEntry(e, row.data());
    EXPECT_EQ(row[31], 'N');
    EXPECT_EQ(ByteLoad::LE32(row.data() + 32), 0x55667788u);
    for (std::size_t i = RankingView::kRowRank; i < RankingView::kRowSize; ++i)
        ASSERT_EQ(row[i], 0) << i;
    e.rank = 3;
    RankingView::ConvertEntry(e, row.data());
    EXPECT_EQ(row[RankingView::kRowDetail1], 31);
    EXPECT_EQ(Word(row.data() + RankingView::kRowType), 4);
    EXPECT_EQ(Word(row.data() + RankingView::kRowScore), 0) << "a detail with another id gives 0";
    EXPECT_EQ(Word(row.data() + RankingView::kRowSecond), 0) << "past the entry's columns";
}

TEST(RankingGeneratorRows, FriendsRowsAreUnsortedAndTheOwnEntryHasItsConstants)
{
    RankingGenerator::Set(0, 10, 3);
    std::vector<std::uint8_t> table(RankingView::kTableSize);
    RankingGenerator::FillTable(1, table.data());
    EXPECT_EQ(Word(table.data() + 4), 1502);
    EXPECT_EQ(Word(table.data() + 8), 22);
    EXPECT_EQ(RankingGenerator::RankBase(1, 0), 1013904223u % 1502);
    // Compares the words at byte 40, behind the 32 name bytes and the 8 user bytes, for rows 1 to
    // 22 in pairs. A single step down is enough to make this false.
    bool sorted = true;
    for (int i = 1; i < 22; ++i)
        sorted = sorted && Word(table.data() + RankingView::RowAt(i) + 40) <= Word(table.data() + RankingView::RowAt(i + 1) + 40);
    EXPECT_FALSE(sorted);
    const std::uint8_t* own = table.data() + RankingView::RowAt(0);
    EXPECT_EQ(Word(own + RankingView::kRowRank), 701);
    EXPECT_EQ(own[RankingView::kRowDetail1], 31);
    EXPECT_EQ(Word(own + RankingView::kRowType), 4);
    EXPECT_EQ(Word(own + RankingView::kRowScore), 646002);
    EXPECT_EQ(Word(own + RankingView::kRowSecond), 60625);
    EXPECT_EQ(RankingGenerator::Score(0, 0), 646002u) << "the constant is the rank-701 score";
    EXPECT_STREQ(reinterpret_cast<const char*>(own), RankingGenerator::Name(0, 0));
    // The third argument picks the score's scale: the same entry gives 646002 with 3 and 3003102
    // with 20.
    RankingGenerator::Set(0, 10, 20);
    EXPECT_EQ(RankingGenerator::Score(0, 0), 3003102u);
    // From 1495 there are 1502 - 1495 = 7 entries left, fewer than the 50 asked for.
    RankingGenerator::Set(1495, 50, 3);
    EXPECT_EQ(RankingGenerator::RowCount(2), 7) << "capped at 1502 - B";
    // Here 1501 entries would be left and 500 are asked for, so the limit that counts is the
    // table's 100 rows.
    RankingGenerator::Set(1, 500, 3);
    EXPECT_EQ(RankingGenerator::RowCount(3), 100);
    EXPECT_EQ(RankingGenerator::SecondValue(2, 2000), 0u) << "past rank 1000";
}

} // namespace
