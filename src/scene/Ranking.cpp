/*
 * Holds the context of one leaderboard read and decodes the rows the reader fills in.
 * BeginRankingRead allocates the blocks, one of the Request calls starts a read into the result
 * buffer, IsRankingIdle tells when no read is running, and the getters pick fields out by byte
 * offset. Row 0 serves the board and user getters; entries 0-99 sit in rows 1-100. EndRankingRead
 * cancels a running read and frees the blocks. Without an open context the getters give 0 or an
 * empty name.
 */
#include "scene/Ranking.h"

#include "file/archive/ByteLoad.h"
#include "hw/memory/HwHeap.h"
#include "save/LeaderboardService.h"

#include <strings.h>

#include <cstring>

namespace Ranking {

namespace {

struct cReadContext {
    Hw::cHeap* heap = nullptr;
    std::uint8_t* request = nullptr;
    std::uint8_t* result = nullptr;
    int kind = -1;
    std::uint8_t board[16] = {};
    int start = 0;
    int count = 0;
};

cReadContext gRead;
char gLocalName[kNameSize + 1] = {};
// Names are copied out terminated: a full 32-byte field has no terminator.
char gName[kNameSize + 1] = {};

void Reset()
{
    gRead = cReadContext{};
}

// Row r of the buffer (0 the board row), or null.
const std::uint8_t* Row(int r)
{
    // kRows itself is valid, because the buffer has 101 rows: row 100 starts at byte 40000 of
    // 40400.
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

// The text lives in one shared buffer that the next call overwrites, so a caller that needs two
// names must copy the first.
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

int Request(int kind, const cBoardRecord& board, int start, int count)
{
    if (gRead.result == nullptr)
        return 0;
    if (!Leaderboards::Request(kind, board, start, count, gRead.result, static_cast<std::uint32_t>(kResultSize)))
        return 0;
    // Recorded only once the reader has accepted, so a refused request leaves the earlier values
    // in place.
    gRead.kind = kind;
    std::memcpy(gRead.board, &board, sizeof gRead.board);
    gRead.start = start;
    gRead.count = count;
    return 1;
}

} // namespace

void SetLocalUserName(const char* name)
{
    // The array holds 33 bytes and at most 32 are copied, so the cleared last byte ends a
    // full-length name.
    std::memset(gLocalName, 0, sizeof gLocalName);
    if (name != nullptr)
        std::strncpy(gLocalName, name, kNameSize);
}

std::uint8_t* ResultBuffer()
{
    return gRead.result;
}

} // namespace Ranking

using namespace Ranking;

int IsRankingAvailable()
{
    return Leaderboards::IsOnline();
}

int BeginRankingRead(Hw::cHeap* heap)
{
    // Closes an open read first, so a second Begin does not leak its blocks. A null heap therefore
    // also ends the current context.
    EndRankingRead();
    if (heap == nullptr)
        return 0;
    auto* request = static_cast<std::uint8_t*>(heap->Alloc(kRequestSize, 16, Hw::kAllocNormal));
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
    return 1;
}

void EndRankingRead()
{
    // The reader was given the result buffer to fill, so it is cancelled before the buffer is
    // freed.
    if (Leaderboards::IsReading())
        Leaderboards::Cancel();
    Hw::Free(gRead.request);
    Hw::Free(gRead.result);
    Ranking::Reset();
}

int RequestRankingTop(const cBoardRecord& board, int a, int b)
{
    return Ranking::Request(0, board, a, b);
}

int RequestRankingRange(const cBoardRecord& board, int start, int count)
{
    return Ranking::Request(1, board, start, count);
}

int RequestRankingAroundUser(const cBoardRecord& board, int count)
{
    return Ranking::Request(2, board, -1, count);
}

int IsRankingIdle()
{
    return Leaderboards::IsReading() ? 0 : 1;
}

std::int32_t GetRankingStatus()
{
    return Leaderboards::Status();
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

// Turns an entry index into its buffer row. An index outside 0-99 becomes -1, which Row rejects;
// without the check, entry -1 would read the board row.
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
    // Items lie 8 bytes apart: for k 17 the byte is at 232, the first word at 236 and the second
    // at 392, inside the 400-byte row.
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
    // The low word comes first. The high word is widened before the shift, since 32 bits could not
    // hold the result.
    return row ? ByteLoad::LE32(row + 48) | std::uint64_t(ByteLoad::LE32(row + 52)) << 32 : 0;
}

int IsRankingRowLocalUser(int i)
{
    // With no local name set nothing matches, so a row with an empty name is not taken for the
    // user's.
    if (EntryRow(i) < 0 || Ranking::ResultBuffer() == nullptr || gLocalName[0] == '\0')
        return 0;
    // Ignores case. It goes through the shared name buffer, so text from an earlier GetRankingName
    // is overwritten.
    return strncasecmp(GetRankingName(i), gLocalName, kNameSize) == 0 ? 1 : 0;
}

void ShowRankingUserProfile(int)
{
    // The platform shows no profiles.
}

const char* GetRankingBoardName() { return Name(0); }
std::int32_t GetRankingUserRank() { return Word(0, 56); }
int GetRankingUserSmallValue() { return Byte(0, 64); }
std::int32_t GetRankingUserValueA() { return Word(0, 80); }
std::int32_t GetRankingUserValueB() { return Word(0, 84); }
std::int32_t GetRankingUserValueC() { return Word(0, 88); }

int GetRankingUserItemByte(int k)
{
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

int UploadRankingScore(int difficulty, int chapter)
{
    return Leaderboards::Upload(difficulty, chapter);
}
