#pragma once
// The ranking's requests to the platform leaderboards: score uploads (one
// record; a score, up to four columns as detail pairs and the rest as an
// attached shared file) and entry downloads (own, friends, top, around the
// user; at most kMaxDownloads live, each on its caller's heap) whose
// entries come back as one result block. Handles: kind 3 the downloads,
// kind 4 the upload (the request pool of ServiceRequestPool.h). Stepped once a frame by RankingUpdate on the main
// thread; the client's answers arrive in its message pump before.

#include <cstddef>
#include <cstdint>

namespace Hw {
class cHeap;
}

// One column of score data: its id, type 2 (64-bit) and value.
struct RankingColumn {
    std::int32_t id;
    std::int32_t reserved0;
    std::int32_t type;
    std::int32_t reserved1;
    std::int64_t value;
};
static_assert(sizeof(RankingColumn) == 24);

// An upload: column 0's low word is the score.
struct RankingScore {
    std::int32_t board;
    std::int32_t count; // at least 1
    const RankingColumn* columns;
};

// A download request: word 0 the board, word 1 the columns per entry of the
// result (0 or less: 64; more than 3 also fetches the attachments), then
// the column ids.
constexpr int kRankingRequestWords = 66;
struct RankingRequest {
    std::int32_t words[kRankingRequestWords];
};

constexpr std::size_t kRankingNameSize = 32;

// An entry of a result block; the name fills its field without a
// terminator when it is 32 bytes long.
struct RankingResultEntry {
    char name[kRankingNameSize];
    std::uint64_t user;
    std::int32_t rank;
    std::int32_t reserved;
    std::int64_t score;
    std::int32_t columnCount;
    RankingColumn* columns; // null without columns
};

struct RankingResultView {
    std::int32_t board;
    std::int32_t count;
    std::int32_t maximum;
    RankingResultEntry* entries;
};

// One view, its entries, then the columns of all entries; freed by the
// caller with Hw::Free.
struct RankingResultBlock {
    std::int32_t views; // 1
    RankingResultView* view;
    RankingResultView first;
};

constexpr std::uint32_t kRankingDownloadKind = 3;
constexpr std::uint32_t kRankingUploadKind = 4;
constexpr int kRankingMaxDownloads = 8;
constexpr int kRankingDefaultColumns = 64;
constexpr int kRankingBoards = 236;

// The name of board 1-236 ("LB_001".."LB_236"); "" for 0 and 237; null
// outside 0-237.
const char* RankingBoardNames(int board);

int RankingStartup();
void RankingUpdate();
void RankingShutdown();

// A handle, 0 when refused (no heap room, kRankingMaxDownloads live, a
// board without a name).
std::uint32_t RankingDownloadOwn(int owner, const RankingRequest* request, int ignored, Hw::cHeap* heap);
std::uint32_t RankingDownloadFriends(int owner, const RankingRequest* request, int ignored, int ignored2, int maximum,
                                     Hw::cHeap* heap);
std::uint32_t RankingDownloadTop(int owner, const RankingRequest* request, int ignored, int ignored2, int maximum,
                                 Hw::cHeap* heap);
std::uint32_t RankingDownloadAroundUser(int owner, const RankingRequest* request, int ignored, int maximum,
                                        Hw::cHeap* heap);
// *out = null; for a download: its result block in the heap (1), 2 when it
// cannot be allocated; 3 for another handle.
std::int32_t RankingGetResult(RankingResultBlock** out, std::uint32_t handle, Hw::cHeap* heap);
// 0 when the upload record is held.
std::uint32_t RankingUpload(int owner, const RankingScore* score, int ignored, Hw::cHeap* heap);
// 0 while running, then 1 success or 2 failure; 3 for an unknown handle.
std::int32_t RankingGetStatus(std::uint32_t handle);
// A download is freed even while it runs; the upload is freed when idle and
// left alone while it runs. 1 for both; 3 for an unknown handle.
std::int32_t RankingRelease(std::uint32_t handle);
// The download list's answers (3 for a handle it does not hold); the
// release frees a download even while it runs.
std::int32_t RankingDownloadGetResult(std::uint32_t handle);
std::int32_t RankingDownloadRelease(std::uint32_t handle);
