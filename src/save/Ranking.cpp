/*
 * Gives typed access to one result buffer of raw ranking rows. BeginRankingRead allocates the
 * request and result buffers and hands them to RankingView; a request then goes through the view
 * or, in test mode, is filled at once from RankingGenerator. The accessors decode fields at fixed
 * row offsets and answer 0 or an empty name when there is no buffer or row. EndRankingRead takes
 * the buffers back from the view and frees them, so a pointer from ResultBuffer ends there.
 */
#include "save/Ranking.h"

#include "file/archive/ByteLoad.h"
#include "hw/memory/HwHeap.h"
#include "save/HwAchievements.h"
#include "save/RankingGenerator.h"
#include "save/ServiceUser.h"

#include <cstring>

namespace Ranking {

namespace {

struct cReadContext {
    Hw::cHeap* heap = nullptr;
    RankingRequest* request = nullptr;
    std::uint8_t* result = nullptr;
};

cReadContext gRead;
bool gTestMode = false;
// Names are copied out terminated: a full 32-byte field has no terminator.
char gName[kNameSize + 1] = {};

void Reset()
{
    gRead = cReadContext{};
}

// Row r of the buffer (0 the own entry), or null.
const std::uint8_t* Row(int r)
{
    // kRows itself is valid, as the own entry at 0 comes before the 100 listed rows.
    if (gRead.result == nullptr || r < 0 || r > kRows)
        return nullptr;
    return gRead.result + static_cast<std::size_t>(r) * kRowSize;
}

std::int32_t Word(int r, std::size_t at)
{
    const std::uint8_t* row = Row(r);
    return row ? static_cast<std::int32_t>(ByteLoad::LE32(row + at)) : 0;
}

int Byte(int r, std::size_t at)
{
    const std::uint8_t* row = Row(r);
    return row ? row[at] : 0;
}

// One buffer serves the names of all rows, so a returned pointer holds its text only until the
// next name is read.
const char* Name(int r)
{
    const std::uint8_t* row = Row(r);
    gName[0] = '\0';
    if (row != nullptr) {
        std::memcpy(gName, row + 16, kNameSize);
        gName[kNameSize] = '\0';
    }
    return gName;
}

bool ValidItem(int k)
{
    return k >= 0 && k < kItems;
}

// The test kind of a view mode, its base and count.
int Request(int mode, const RankingKey& board, int first, int second)
{
    if (gRead.result == nullptr)
        return 0;
    if (!gTestMode)
        return RankingView::Request(mode, board, first, second);
    // A range starting at 0 is refused, as is a request while the view is busy.
    if (!RankingView::IsIdle() || static_cast<std::uint32_t>(RankingBoardIndex(board)) == kRankingNoBoard ||
        (mode == 1 && first == 0))
        return 0;
    // Rows left from an earlier request must not show through a shorter one.
    std::memset(gRead.result, 0, kResultSize);
    const auto n = static_cast<std::uint32_t>(second);
    // Centres the window on the own rank: a count of 10 starts 5 ranks before it.
    if (mode == 2)
        RankingGenerator::Set(RankingGenerator::kOwnRank - n / 2, n, board.chapter);
    else
        RankingGenerator::Set(static_cast<std::uint32_t>(first), n, board.chapter);
    ByteLoad::StoreLE32(gRead.result, static_cast<std::uint32_t>(RankingBoardIndex(board)));
    RankingGenerator::FillTable(mode + 1, gRead.result);
    return 1;
}

} // namespace

std::uint8_t* ResultBuffer()
{
    return gRead.result;
}

void SetTestMode(int on)
{
    gTestMode = on != 0;
}

int IsTestMode()
{
    return gTestMode ? 1 : 0;
}

} // namespace Ranking

using namespace Ranking;

int IsRankingAvailable()
{
    return IsUserOnline(0);
}

int BeginRankingRead(Hw::cHeap* heap)
{
    // An earlier read is closed first, even when the heap is null, so its buffers do not leak.
    EndRankingRead();
    if (heap == nullptr)
        return 0;
    auto* request = static_cast<RankingRequest*>(heap->Alloc(kRequestSize, 16, Hw::kAllocNormal));
    auto* result = static_cast<std::uint8_t*>(heap->Alloc(kResultSize, 16, Hw::kAllocNormal));
    if (request == nullptr || result == nullptr) {
        Hw::Free(request);
        Hw::Free(result);
        return 0;
    }
    std::memset(request, 0, kRequestSize);
    std::memset(result, 0, kResultSize);
    gRead.heap = heap;
    gRead.request = request;
    gRead.result = result;
    RankingView::SetBuffers(request, result, heap);
    return 1;
}

void EndRankingRead()
{
    // The view lets go of the buffers before they are freed, and the reset keeps a second call
    // from freeing them again.
    RankingView::SetBuffers(nullptr, nullptr, nullptr);
    Hw::Free(gRead.request);
    Hw::Free(gRead.result);
    Ranking::Reset();
}

int RequestRankingTop(const RankingKey& board, int a, int b)
{
    return Ranking::Request(0, board, a, b);
}

int RequestRankingRange(const RankingKey& board, int start, int count)
{
    return Ranking::Request(1, board, start, count);
}

int RequestRankingAroundUser(const RankingKey& board, int count)
{
    return Ranking::Request(2, board, -1, count);
}

int IsRankingIdle()
{
    return RankingView::IsIdle();
}

// 0 while a request runs, 1 when it is done, 2 when idle without a result. Test mode fills the
// buffer at once, so there an open buffer alone answers 1, even before a request.
std::int32_t GetRankingStatus()
{
    if (!RankingView::IsIdle())
        return 0;
    return RankingView::IsDone() || (gTestMode && gRead.result != nullptr) ? 1 : 2;
}

std::int32_t GetRankingTotal()
{
    return Word(0, 4);
}

std::int32_t GetRankingRowCount()
{
    return Word(0, 8);
}

// Rows of the accessors are 0-99: buffer rows 1-100.
const char* GetRankingName(int i)
{
    return i >= 0 && i < kRows ? Name(i + 1) : "";
}

namespace {

// Maps 0-99 to 1-100 and the rest to -1, which Row refuses. Without the check, index -1 would read
// the own entry in row 0.
int EntryRow(int i)
{
    return i >= 0 && i < kRows ? i + 1 : -1;
}

} // namespace

std::int32_t GetRankingRank(int i) { return Word(EntryRow(i), 56); }
int GetRankingSmallValue(int i) { return Byte(EntryRow(i), 64); }
std::int32_t GetRankingValueA(int i) { return Word(EntryRow(i), 80); }
std::int32_t GetRankingValueB(int i) { return Word(EntryRow(i), 84); }
std::int32_t GetRankingValueC(int i) { return Word(EntryRow(i), 88); }

int GetRankingItemByte(int i, int k)
{
    // Items lie 8 bytes apart, a byte at 96 and a word at 100: item 2 has them at 112 and 116, and
    // its second word at 272.
    return ValidItem(k) ? Byte(EntryRow(i), 96 + 8 * static_cast<std::size_t>(k)) : 0;
}

std::int32_t GetRankingItemWord(int i, int k)
{
    return ValidItem(k) ? Word(EntryRow(i), 100 + 8 * static_cast<std::size_t>(k)) : 0;
}

std::int32_t GetRankingItemWord2(int i, int k)
{
    return ValidItem(k) ? Word(EntryRow(i), 256 + 8 * static_cast<std::size_t>(k)) : 0;
}

std::uint64_t GetRankingUserId(int i)
{
    const std::uint8_t* row = Row(EntryRow(i));
    return row ? ByteLoad::LE32(row + 48) | std::uint64_t(ByteLoad::LE32(row + 52)) << 32 : 0;
}

int IsRankingRowLocalUser(int i)
{
    if (EntryRow(i) < 0 || Ranking::ResultBuffer() == nullptr)
        return 0;
    char own[kNameSize + 1] = {};
    GetUserName(own, sizeof own, 0);
    return CompareUserNames(GetRankingName(i), own);
}

void ShowRankingUserProfile(int i)
{
    const std::uint64_t user = GetRankingUserId(i);
    // 0 comes back when there is no such row, and then no overlay opens.
    if (user != 0)
        ShowUserStatsOverlay(static_cast<std::uint32_t>(user), static_cast<std::uint32_t>(user >> 32));
}

const char* GetRankingBoardName() { return Name(0); }
std::int32_t GetRankingUserRank() { return Word(0, 56); }
int GetRankingUserSmallValue() { return Byte(0, 64); }
std::int32_t GetRankingUserValueA() { return Word(0, 80); }
std::int32_t GetRankingUserValueB() { return Word(0, 84); }
std::int32_t GetRankingUserValueC() { return Word(0, 88); }

int GetRankingUserItemByte(int k)
{
    // Same field offsets as the listed rows, taken from row 0.
    return ValidItem(k) ? Byte(0, 96 + 8 * static_cast<std::size_t>(k)) : 0;
}

std::int32_t GetRankingUserItemWord(int k)
{
    return ValidItem(k) ? Word(0, 100 + 8 * static_cast<std::size_t>(k)) : 0;
}

std::int32_t GetRankingUserItemWord2(int k)
{
    return ValidItem(k) ? Word(0, 256 + 8 * static_cast<std::size_t>(k)) : 0;
}
