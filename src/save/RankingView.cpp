/*
 * Downloads a leaderboard page and then the player's own entry, and flattens both into a
 * caller-owned byte table. Request clears the buffers and fills in the id list; Step then starts
 * each download and polls it, holding one request handle at a time. Everything lives in the single
 * gView, so one view can run at once. Success and failure both end in idle, and only the done flag
 * tells them apart.
 */
#include "save/RankingView.h"

#include "file/archive/ByteLoad.h"
#include "hw/memory/HwHeap.h"

#include <algorithm>
#include <cstring>

namespace RankingView {

namespace {

enum eViewState : int { kViewIdle, kStartPage, kWaitPage, kStartOwn, kWaitOwn };

// The column list after the board and its count.
constexpr std::int32_t kViewColumns[kIdColumns] = {45, 46, 1,  2,  3,  44, 4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                                   14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29,
                                                   30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43};

// The ids expected by position among an entry's detail columns after its
// ranked value: the icon word, the spare word, the result's four values.
constexpr std::int32_t kHeadIds[6] = {0x20000044, 0x20000045, 0x10000002, 0x10000003, 0x1000002E, 0x10000043};
// Runs parallel to kHeadIds. The first two fields are stored as 64 bits, the other four as 32.
constexpr std::size_t kHeadOffsets[6] = {kRowDetail1, kRowDetail2, kRowType, kRowScore, kRowSecond, kRowThird};
// Column 0 is the ranked value, so detail k sits in column k + 1.
constexpr std::size_t kFirstDetail = 1;

// The id list, table and heap are borrowed; the handle is owned while it is not 0.
struct cView {
    int state = kViewIdle;
    std::uint32_t handle = 0;
    Hw::cHeap* heap = nullptr;
    RankingRequest* idList = nullptr;
    std::uint8_t* table = nullptr;
    int mode = 0;
    int first = 0;
    int second = 0;
    bool done = false;
};

cView gView;

void Store32(std::uint8_t* at, std::uint32_t v)
{
    ByteLoad::StoreLE32(at, v);
}

// Low word first, which makes the eight bytes one little-endian value.
void Store64(std::uint8_t* at, std::uint64_t v)
{
    ByteLoad::StoreLE32(at, static_cast<std::uint32_t>(v));
    ByteLoad::StoreLE32(at + 4, static_cast<std::uint32_t>(v >> 32));
}

// Column k after the ranked value, when it carries the id; else 0.
std::int64_t Detail(const RankingResultEntry& e, std::size_t k, std::int32_t id)
{
    // A negative count is raised to 0 first, as the cast would turn -1 into a huge size and let
    // the read through.
    const std::size_t at = kFirstDetail + k;
    if (e.columns == nullptr || at >= static_cast<std::size_t>(std::max(e.columnCount, 0)))
        return 0;
    // A column with another id reads as 0, so a missing detail and a true zero look the same in
    // the row.
    return e.columns[at].id == id ? e.columns[at].value : 0;
}

void ReleaseHandle()
{
    if (gView.handle != 0)
        RankingRelease(gView.handle);
    gView.handle = 0;
}

// The result's entries into rows from `row`; the number converted.
int ConvertResult(std::uint32_t handle, int row, int limit, RankingResultView* view)
{
    RankingResultBlock* block = nullptr;
    // -1 means no result could be read, while 0 is a valid empty one.
    if (RankingGetResult(&block, handle, gView.heap) != 1 || block == nullptr)
        return -1;
    *view = block->first;
    // The limit keeps rows inside the table: the page fills rows 1 to 100 at most, the own entry
    // just row 0.
    const int n = std::clamp(block->first.count, 0, limit);
    for (int i = 0; i < n; ++i)
        ConvertEntry(block->first.entries[i], gView.table + RowAt(row + i));
    // Freed only after the loop, which reads the entries through the block.
    Hw::Free(block);
    return n;
}

} // namespace

// Forgets a handle without releasing it, so it belongs at start-up; SetBuffers is the call that
// releases one.
int Init()
{
    gView = cView{};
    return 1;
}

void SetBuffers(RankingRequest* idList, std::uint8_t* table, Hw::cHeap* heap)
{
    // Released and set idle before the swap, so no later Step writes into the old table.
    ReleaseHandle();
    gView.state = kViewIdle;
    gView.idList = idList;
    gView.table = table;
    gView.heap = heap;
}

int Request(int mode, const RankingKey& key, int first, int second)
{
    if (gView.state != kViewIdle || gView.idList == nullptr || gView.table == nullptr)
        return 0;
    std::memset(gView.idList, 0, sizeof *gView.idList);
    std::memset(gView.table, 0, kTableSize);
    gView.done = false;
    // The buffers are already cleared here, so a key without a board still wipes the previous
    // page.
    const std::uint32_t board = static_cast<std::uint32_t>(RankingBoardIndex(key));
    if (board == kRankingNoBoard)
        return 0;
    gView.mode = mode;
    gView.first = first;
    gView.second = second;
    // Table head: board at 0, the result's own count at 4, rows converted at 8. Step fills the
    // last two.
    Store32(gView.table, board);
    gView.idList->words[0] = static_cast<std::int32_t>(board);
    gView.idList->words[1] = kIdColumns;
    std::copy(std::begin(kViewColumns), std::end(kViewColumns), gView.idList->words + 2);
    gView.state = kStartPage;
    return 1;
}

int RequestMode0(const RankingKey& key, int a, int b)
{
    return Request(0, key, a, b);
}

int RequestMode1(const RankingKey& key, int a, int b)
{
    return Request(1, key, a, b);
}

// Mode 2 never reads first, so -1 is only a filler.
int RequestMode2(const RankingKey& key, int n)
{
    return Request(2, key, -1, n);
}

void Step()
{
    for (bool more = true; more;) {
        more = false;
        switch (gView.state) {
        case kStartPage: {
            // Clamped to the rows the table has: 250 asks for 100, -5 for 0.
            const int maximum = std::clamp(gView.second, 0, kPageRows);
            if (gView.mode == 0)
                gView.handle = RankingDownloadFriends(0, gView.idList, gView.first, 0, maximum, gView.heap);
            else if (gView.mode == 1)
                gView.handle = RankingDownloadTop(0, gView.idList, gView.first, 0, maximum, gView.heap);
            else if (gView.mode == 2)
                gView.handle = RankingDownloadAroundUser(0, gView.idList, 0, maximum, gView.heap);
            else
                gView.handle = 0;
            gView.state = gView.handle != 0 ? kWaitPage : kViewIdle;
            break;
        }
        case kWaitPage: {
            const std::int32_t status = RankingGetStatus(gView.handle);
            // 0 is still pending, 1 is success, and anything else drops to idle with done unset.
            if (status == 0)
                return;
            if (status == 1) {
                RankingResultView view{};
                const int n = ConvertResult(gView.handle, 1, kPageRows, &view);
                // With no readable result both counts stay 0, yet the own entry is still fetched.
                if (n >= 0) {
                    Store32(gView.table + 4, static_cast<std::uint32_t>(view.count));
                    Store32(gView.table + 8, static_cast<std::uint32_t>(n));
                }
            }
            ReleaseHandle();
            gView.state = status == 1 ? kStartOwn : kViewIdle;
            // Starts the own entry's download in this same call; the other transitions wait for
            // the next Step.
            more = status == 1;
            break;
        }
        case kStartOwn:
            gView.handle = RankingDownloadOwn(0, gView.idList, 0, gView.heap);
            gView.state = gView.handle != 0 ? kWaitOwn : kViewIdle;
            break;
        case kWaitOwn: {
            const std::int32_t status = RankingGetStatus(gView.handle);
            if (status == 0)
                return;
            if (status == 1) {
                RankingResultView view{};
                ConvertResult(gView.handle, 0, 1, &view);
                // Follows the download's status, not the rows: if the result has no entry, row 0
                // keeps the zeros from Request.
                gView.done = true;
            }
            ReleaseHandle();
            gView.state = kViewIdle;
            break;
        }
        default:
            return;
        }
    }
}

int IsIdle()
{
    return gView.state == kViewIdle ? 1 : 0;
}

int IsDone()
{
    return gView.done ? 1 : 0;
}

void ConvertEntry(const RankingResultEntry& e, std::uint8_t* row)
{
    std::memset(row, 0, kRowSize);
    std::memcpy(row + kRowName, e.name, kRankingNameSize);
    Store64(row + kRowUser, e.user);
    Store32(row + kRowRank, static_cast<std::uint32_t>(e.rank));
    // Rank 0 leaves every detail at the zeros written above.
    if (e.rank == 0)
        return;
    Store64(row + kRowDetail1, static_cast<std::uint64_t>(Detail(e, 0, kHeadIds[0])));
    Store64(row + kRowDetail2, static_cast<std::uint64_t>(Detail(e, 1, kHeadIds[1])));
    for (std::size_t k = 2; k < 6; ++k)
        Store32(row + kHeadOffsets[k], static_cast<std::uint32_t>(Detail(e, k, kHeadIds[k])));
    for (int h = 0; h < kParts; ++h) {
        // Two details per part after the six head ones: part 3 reads details 12 and 13 into
        // offsets 104 and 264. The last part ends at detail 45, which matches the 46 columns
        // requested.
        const std::size_t k = 6 + 2 * static_cast<std::size_t>(h);
        Store64(row + kRowPartFirst + 8 * h, static_cast<std::uint64_t>(Detail(e, k, RankingPartItemId(h, 0))));
        Store64(row + kRowPartSecond + 8 * h, static_cast<std::uint64_t>(Detail(e, k + 1, RankingPartItemId(h, 1))));
    }
}

} // namespace RankingView
