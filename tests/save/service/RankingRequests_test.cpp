// The ranking requests over the local client: uploads with their detail
// pairs and attachments, downloads of each type, the result block, the
// request limits and the upload's retry and dialog.

#include "RankingRig.h"

#include "fixtures/LeaderboardsWriter.h"
#include "platform/service/LocalLeaderboards.h"
#include "platform/service/ServiceInterfaces.h"
#include "save/RankingUploadRequest.h"

#include <vector>

namespace {

using namespace ranking_rig;

// Each value has its index in the high word and 1000 + index in the low word, so a check can tell
// a truncated value from a whole one: column 3 comes back from a detail pair as 1003, while column
// 5 comes back from the attachment with its high word 5 intact. A RankingScore only points into
// the vector, so the vector must outlive it.
std::vector<RankingColumn> Columns(int n)
{
    std::vector<RankingColumn> c;
    for (int i = 0; i < n; ++i)
        c.push_back({0x100 + i, 0, 2, 0, (std::int64_t{i} << 32) | (1000 + i)});
    return c;
}

// Reads the local store directly, so a test can check what an upload left there without relying on
// a download.
const Platform::LocalLeaderboards& Boards()
{
    return Platform::GetLocalServiceStore().Leaderboards();
}

// A board of `users` entries with scores 100, 90, ...; the local user's
// entry at rank `own` (1-based, 0 none).
std::string BoardOf(int board, int users, int own)
{
    fixtures::LeaderboardsSpec spec;
    // The second detail word repeats the score because a download reports its score from that
    // word. With own = 4 the local user is entry i = 3 and scores 70.
    for (int i = 0; i < users; ++i)
        spec.entries.push_back(
            {board, i + 1 == own ? kUser : 0x1000 + static_cast<std::uint64_t>(i), 100 - 10 * i, {1, 100 - 10 * i}, {}});
    return fixtures::BuildLeaderboards(spec);
}

class RankingRequestsTest : public RankingRig {};

TEST_F(RankingRequestsTest, BoardNames)
{
    EXPECT_STREQ(RankingBoardNames(1), "LB_001");
    EXPECT_STREQ(RankingBoardNames(236), "LB_236");
    EXPECT_STREQ(RankingBoardNames(0), "");
    EXPECT_STREQ(RankingBoardNames(237), "");
    // Index 237 still yields a string, while 238 and -1 lie outside the names and yield null, so a
    // caller has to be ready for a null pointer.
    EXPECT_EQ(RankingBoardNames(238), nullptr);
    EXPECT_EQ(RankingBoardNames(-1), nullptr);
}

TEST_F(RankingRequestsTest, OneColumnSendsTwoDetailWordsAndSixSendEightAndAnAttachment)
{
    const std::vector<RankingColumn> one = Columns(1);
    const RankingScore a{5, 1, one.data()};
    const std::uint32_t first = RankingUpload(0, &a, 0, &heap);
    // The top byte of a handle tells the kind of request, 4 for an upload and 3 for a download of
    // the user's own entry; the low part is a number starting at 1. A refused request returns 0.
    ASSERT_EQ(first, (4u << 24) + 1);
    EXPECT_EQ(Wait(first), 1);
    ASSERT_EQ(Boards().Board(5).size(), 1u);
    EXPECT_EQ(Boards().Board(5)[0].details, (std::vector<std::int32_t>{0x100, 1000}));
    // RankingScore has no score field of its own; the board's score is the value of the first
    // column.
    EXPECT_EQ(Boards().Board(5)[0].score, 1000);
    EXPECT_TRUE(Boards().Board(5)[0].attachment.empty());
    EXPECT_EQ(RankingRelease(first), 1);

    const std::vector<RankingColumn> six = Columns(6);
    const RankingScore b{6, 6, six.data()};
    const std::uint32_t second = RankingUpload(0, &b, 0, &heap);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(RankingUpload(0, &b, 0, &heap), 0u) << "the record is held";
    EXPECT_EQ(Wait(second), 1);
    EXPECT_EQ(RankingUpload(0, &b, 0, &heap), 0u) << "held until released";
    ASSERT_EQ(Boards().Board(6).size(), 1u);
    // Four columns fit in the details as pairs of id and low value word, which makes 8 words. The
    // other two go to the attachment at 24 bytes each, 48 in all, starting with the low byte of id
    // 0x104.
    EXPECT_EQ(Boards().Board(6)[0].details.size(), 8u);
    ASSERT_EQ(Boards().Board(6)[0].attachment.size(), 48u);
    EXPECT_EQ(Boards().Board(6)[0].attachment[0], 0x04) << "column 4 first";
    EXPECT_EQ(Platform::GetServiceContext().remoteStorage->FileShare("199_0") != 0, true) << "named \"%d_%d\"";
    EXPECT_EQ(RankingRelease(second), 1);
    // Status 3 means the handle is no longer live; 0 is running, 1 done and 2 failed.
    EXPECT_EQ(RankingGetStatus(second), 3);
}

TEST_F(RankingRequestsTest, AnUploadAndADownloadRoundTripThroughTheFileAcrossARestart)
{
    const std::vector<RankingColumn> six = Columns(6);
    const RankingScore score{7, 6, six.data()};
    const std::uint32_t up = RankingUpload(0, &score, 0, &heap);
    ASSERT_EQ(Wait(up), 1);
    RankingRelease(up);
    // Whatever the download finds must have outlived the closing and reopening of the client.
    CloseClient();
    OpenClient();
    // A capacity of 0 still returns all six columns here, unlike the small positive capacities in
    // ColumnsPastTheCapacityAreDropped, which cut the count.
    const RankingRequest request = Request(7, 0);
    const std::uint32_t down = RankingDownloadOwn(0, &request, 0, &heap);
    ASSERT_EQ(down, (3u << 24) + 1);
    ASSERT_EQ(Wait(down), 1);
    RankingResultBlock* block = nullptr;
    ASSERT_EQ(RankingGetResult(&block, down, &heap), 1);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->views, 1);
    // The view pointer leads back into the block itself, so it must not be used once the block is
    // freed.
    EXPECT_EQ(block->view, &block->first);
    ASSERT_EQ(block->first.count, 1);
    const RankingResultEntry& e = block->first.entries[0];
    EXPECT_EQ(e.user, kUser);
    EXPECT_EQ(e.rank, 1);
    EXPECT_EQ(std::string(e.name, 7), "Player0");
    EXPECT_EQ(e.score, 1000) << "detail word 1";
    ASSERT_EQ(e.columnCount, 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(e.columns[i].id, 0x100 + i);
        EXPECT_EQ(e.columns[i].type, 2);
        // The pairs keep the low words; the attached columns whole.
        EXPECT_EQ(e.columns[i].value, i < 4 ? 1000 + i : six[static_cast<std::size_t>(i)].value) << i;
    }
    // The caller owns the result block and frees it apart from the handle; freeing one does not
    // release the other.
    Hw::Free(block);
    EXPECT_EQ(RankingRelease(down), 1);
}

TEST_F(RankingRequestsTest, TopAroundAndAnEmptyBoard)
{
    // The second text loses its first 23 characters before it is joined to the first, so this
    // number depends on what BuildLeaderboards writes at the front and must change with it.
    WriteBoards(BoardOf(9, 12, 0) + BoardOf(10, 7, 4).substr(23));
    const RankingRequest top = Request(9, 2);
    const std::uint32_t t = RankingDownloadTop(0, &top, 0, 0, 10, &heap);
    ASSERT_EQ(Wait(t), 1);
    RankingResultBlock* block = nullptr;
    ASSERT_EQ(RankingGetResult(&block, t, &heap), 1);
    ASSERT_EQ(block->first.count, 10) << "ranks 1 to 11 asked, at most 10 kept";
    EXPECT_EQ(block->first.maximum, 10);
    EXPECT_EQ(block->first.entries[0].rank, 1);
    // The board has 12 entries, so the limit of 10 ends the list and not a lack of entries. Rank
    // 10 is i = 9, with score 100 - 90 = 10.
    EXPECT_EQ(block->first.entries[9].rank, 10);
    EXPECT_EQ(block->first.entries[9].score, 10);
    Hw::Free(block);

    // With 7 entries and the user at rank 4, the window of ranks 2 to 6 fits without being cut at
    // either end.
    const RankingRequest around = Request(10, 2);
    const std::uint32_t a = RankingDownloadAroundUser(0, &around, 0, 5, &heap);
    ASSERT_EQ(Wait(a), 1);
    ASSERT_EQ(RankingGetResult(&block, a, &heap), 1);
    ASSERT_EQ(block->first.count, 5);
    EXPECT_EQ(block->first.entries[0].rank, 2) << "-2 .. 2 around rank 4";
    EXPECT_EQ(block->first.entries[2].user, kUser);
    EXPECT_EQ(block->first.entries[4].rank, 6);
    Hw::Free(block);

    // Nothing was written to board 11. An empty board still finishes with status 1, so a caller
    // has to look at count to notice it; the first entry stays readable with rank 0.
    const RankingRequest empty = Request(11, 2);
    const std::uint32_t e = RankingDownloadTop(0, &empty, 0, 0, 10, &heap);
    ASSERT_EQ(Wait(e), 1);
    ASSERT_EQ(RankingGetResult(&block, e, &heap), 1);
    EXPECT_EQ(block->first.count, 0);
    EXPECT_EQ(block->first.entries[0].rank, 0);
    Hw::Free(block);
    for (std::uint32_t h : {t, a, e})
        EXPECT_EQ(RankingRelease(h), 1);
}

TEST_F(RankingRequestsTest, ColumnsPastTheCapacityAreDropped)
{
    const std::vector<RankingColumn> many = Columns(47);
    const RankingScore score{12, 47, many.data()};
    const std::uint32_t up = RankingUpload(0, &score, 0, &heap);
    ASSERT_EQ(Wait(up), 1);
    RankingRelease(up);
    // The capacities are one more than the four detail pairs hold, one less than the 47 columns
    // sent, and more than were sent. They give 5, 46 and 47 columns, and the surplus is dropped
    // from the end.
    for (int capacity : {5, 46, 64}) {
        const RankingRequest request = Request(12, capacity);
        const std::uint32_t d = RankingDownloadOwn(0, &request, 0, &heap);
        ASSERT_EQ(Wait(d), 1);
        RankingResultBlock* block = nullptr;
        ASSERT_EQ(RankingGetResult(&block, d, &heap), 1);
        EXPECT_EQ(block->first.entries[0].columnCount, std::min(capacity, 47)) << capacity;
        EXPECT_EQ(block->first.entries[0].columns[std::min(capacity, 47) - 1].id, 0x100 + std::min(capacity, 47) - 1);
        Hw::Free(block);
        RankingRelease(d);
    }
    // Three columns are covered by the four detail pairs alone.
    const RankingRequest pairsOnly = Request(12, 3);
    const std::uint32_t d = RankingDownloadOwn(0, &pairsOnly, 0, &heap);
    ASSERT_EQ(Wait(d), 1);
    RankingResultBlock* block = nullptr;
    ASSERT_EQ(RankingGetResult(&block, d, &heap), 1);
    EXPECT_EQ(block->first.entries[0].columnCount, 3) << "no attachments asked";
    Hw::Free(block);
    RankingRelease(d);
}

TEST_F(RankingRequestsTest, AtMostEightDownloadsLiveAndAReleasedOneIgnoresItsAnswer)
{
    const RankingRequest request = Request(3, 2);
    std::vector<std::uint32_t> handles;
    for (int i = 0; i < kRankingMaxDownloads; ++i)
        handles.push_back(RankingDownloadTop(0, &request, 0, 0, 10, &heap));
    for (std::uint32_t h : handles)
        EXPECT_NE(h, 0u);
    EXPECT_EQ(RankingDownloadTop(0, &request, 0, 0, 10, &heap), 0u) << "a ninth";
    const RankingRequest noName = Request(237, 2);
    // Frees a place first, so that the two refusals below come from the missing name and the null
    // heap and not from the download limit.
    EXPECT_EQ(RankingRelease(handles[0]), 1);
    EXPECT_EQ(RankingDownloadTop(0, &noName, 0, 0, 10, &heap), 0u) << "board 237 has no name";
    EXPECT_EQ(RankingDownloadOwn(0, &request, 0, nullptr), 0u);
    RankingUpdate(); // the finds go out
    for (std::size_t i = 1; i < handles.size(); ++i)
        EXPECT_EQ(RankingRelease(handles[i]), 1) << "released while running";
    for (int i = 0; i < 4; ++i)
        Frame(); // the late answers find no listener
    EXPECT_EQ(RankingGetStatus(handles[1]), 3);
    // The dead handle is reported before the null output pointer matters.
    EXPECT_EQ(RankingGetResult(nullptr, handles[1], &heap), 3);
    // None of these is live: zero, top bytes 1 and 5, and an upload handle numbered 9. Release
    // answers 3 for them instead of 1.
    for (std::uint32_t h : {0u, 0x1000001u, 0x5000001u, (4u << 24) + 9})
        EXPECT_EQ(RankingRelease(h), 3) << std::hex << h;
}

TEST_F(RankingRequestsTest, AFailedUploadRetriesOnceThenAsksAndYesSendsAgain)
{
    const std::vector<RankingColumn> one = Columns(1);
    const RankingScore score{20, 1, one.data()};
    // The fault stays set until it is cleared, so the first attempt and the automatic retry both
    // fail and the dialog has to appear.
    Platform::SetServiceFault(Platform::eServiceCall::UploadScore, {false, 0, true});
    AnswerButton() = 0; // "YES"
    const std::uint32_t up = RankingUpload(0, &score, 0, &heap);
    ASSERT_NE(up, 0u);
    Frame();
    // Release returns 1 here although the upload goes on with status 0, so the handle must be
    // released again once it has finished.
    EXPECT_EQ(RankingRelease(up), 1) << "a running upload is left alone";
    EXPECT_EQ(RankingGetStatus(up), 0);
    for (int i = 0; i < 20 && BoxesShown() == 0; ++i)
        Frame();
    EXPECT_EQ(BoxesShown(), 1) << "one dialog after the retry";
    // The fault has to go before the wait, or the attempt sent after YES would fail as well.
    Platform::ClearServiceFaults();
    EXPECT_EQ(Wait(up), 1) << "sent again after YES";
    EXPECT_EQ(Boards().Board(20).size(), 1u);
    // The upload record is held until this release; without it the next RankingUpload would return
    // 0.
    RankingRelease(up);

    Platform::SetServiceFault(Platform::eServiceCall::UploadScore, {false, 0, true});
    AnswerButton() = 1; // "NO"
    const std::uint32_t again = RankingUpload(0, &score, 0, &heap);
    // Answering NO ends the upload as failed, with status 2. The box count runs on from the first
    // half, so 2 means one new dialog.
    EXPECT_EQ(Wait(again), 2);
    EXPECT_EQ(BoxesShown(), 2);
}

} // namespace
