/*
 * Turns a finished chapter's result, and usually the difficulty's total, into ranking records and
 * uploads those that beat the player's own board entries. Start builds the records; Step then
 * looks up one board after another, chooses the records worth sending and uploads them one at a
 * time. At most one ranking request is open, held in gUpload.handle, and a failed request ends the
 * run. The upload entries point into gRecords, so those must not change before the state is idle
 * again.
 */
#include "save/ScoreUpload.h"

#include "hw/memory/HwHeap.h"
#include "save/HwAchievements.h"
#include "scene/BattleResults.h"
#include "scene/ChapterRecords.h"
#include "state/GameProgress.h"

#include <cstring>

namespace ScoreUpload {

namespace {

enum eUploadState : int { kUploadIdle, kLookUp, kWaitLookUp, kChoose, kStartOne, kWaitOne };

constexpr int kTypeItems = 7;
constexpr int kParts = 20;
// 7 + 2 * 20 = 47 items: the fixed ones, then two for each part.
static_assert(kTypeItems + 2 * kParts == kItems);
constexpr std::int8_t kLowestRankedType = 3;
constexpr std::uint32_t kNotUploaded = 0x1;

struct cUploadEntry {
    std::int32_t board;
    std::int32_t count;
    const RankingColumn* items;
};

// handle is 0 when no request is open. lookup walks the records in the first phase and position
// the chosen uploads in the second.
struct cUploadState {
    int state = kUploadIdle;
    std::uint32_t handle = 0;
    Hw::cHeap* heap = nullptr;
    int chapter = 0;
    int difficulty = 0;
    int records = 0;
    int lookup = 0;
    cUploadEntry uploads[kMaxRecords] = {};
    int uploadCount = 0;
    int position = 0;
    RankingRequest lists[kMaxRecords] = {};
};

cUploadState gUpload;
// Outside cUploadState, so resetting gUpload leaves old contents here; gUpload.records says how
// many are current.
cScoreRecord gRecords[kMaxRecords];

// A stored result record: {i8 type, i32 score, i32 second, i32 third, u32 flags}.
bool ReadResult(const void* bytes, cResult* out)
{
    if (bytes == nullptr)
        return false;
    // Bytes 1 to 3 are skipped, as the first word starts at 4. With no record the output stays
    // untouched, so callers pass a zeroed one.
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    out->type = static_cast<std::int8_t>(p[0]);
    std::memcpy(&out->score, p + 4, 4);
    std::memcpy(&out->second, p + 8, 4);
    std::memcpy(&out->third, p + 12, 4);
    std::memcpy(&out->flags, p + 16, 4);
    return true;
}

RankingColumn Item(std::int32_t id, std::int32_t kind, std::int64_t value)
{
    return {id, 0, kind, 0, value};
}

std::int64_t Pair(std::int32_t low, std::int32_t high)
{
    // The casts to unsigned stop sign extension: low -1 with high 2 gives 0x00000002FFFFFFFF,
    // where a plain widening of -1 would overwrite the high half.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(static_cast<std::uint32_t>(low)) |
                                     static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32);
}

// Part h of a result: a verse of the chapter, or a chapter of the total.
bool ReadPart(int difficulty, int chapter, int h, cResult* out)
{
    // h counts from 0, but verses and chapters are asked for from 1, hence h + 1 throughout.
    if (chapter == kTotalChapter) {
        const cChapterRecord* r = h + 1 < kTotalChapter ? ChapterRecordGet(h + 1, difficulty) : nullptr;
        return ReadResult(r != nullptr ? r->summary : nullptr, out);
    }
    if (h + 1 > GetVerseCount(difficulty, chapter))
        return false;
    return ReadResult(GetBattleRecord(difficulty, chapter, h + 1), out);
}

void FillItems(RankingColumn* items, const cResult& r, int difficulty, int chapter)
{
    items[0] = Item(0x20000001, 2, RankedScore(r.score));
    items[1] = Item(0x20000044, 2, static_cast<std::uint8_t>(gGameProgress.variant));
    items[2] = Item(0x20000045, 2, 0);
    items[3] = Item(0x10000002, 1, r.type);
    items[4] = Item(0x10000003, 1, r.score);
    items[5] = Item(0x1000002E, 1, r.second);
    items[6] = Item(0x10000043, 1, r.third);
    // Parts that do not exist still get their ids with value 0, so all 47 items are filled
    // whatever the number of verses.
    for (int h = 0; h < kParts; ++h) {
        cResult part{};
        const bool has = ReadPart(difficulty, chapter, h, &part);
        // The type goes through an unsigned byte, so -1 is stored as 255 in the low half, with the
        // score in the high half.
        items[kTypeItems + 2 * h] = Item(RankingPartItemId(h, 0), 2, has ? Pair(static_cast<std::uint8_t>(part.type), part.score) : 0);
        items[kTypeItems + 2 * h + 1] = Item(RankingPartItemId(h, 1), 2, has ? Pair(part.second, part.third) : 0);
    }
}

bool AddRecord(const RankingKey& key, const RankingColumn* items, std::int64_t first)
{
    const std::uint32_t board = static_cast<std::uint32_t>(RankingBoardIndex(key));
    // A key without a board, or a full table, drops just this record; BuildRecords carries on with
    // its next one.
    if (board == kRankingNoBoard || gUpload.records >= kMaxRecords)
        return false;
    cScoreRecord& rec = gRecords[gUpload.records++];
    rec = cScoreRecord{};
    rec.board = static_cast<std::int32_t>(board);
    std::memcpy(rec.items, items, sizeof rec.items);
    // Item 0 is the one value that differs between records of a result, so the same item array
    // serves them all.
    rec.items[0].value = first;
    return true;
}

void BuildRecords(const cResult& r, int difficulty, int chapter)
{
    // Types 0, 1 and 2 give no records, while negative types do; a set lowest flag bit rules a
    // result out whatever its type.
    if (!(r.type >= kLowestRankedType || r.type < 0) || (r.flags & kNotUploaded) != 0)
        return;
    RankingColumn items[kItems];
    FillItems(items, r, difficulty, chapter);
    const std::int64_t ranked = items[0].value;
    AddRecord({difficulty, chapter, 0, 0}, items, ranked);
    AddRecord({difficulty, chapter, 0, 1}, items, r.second);
    // These two types add a second pair, so one result gives up to four records and a run with the
    // total up to eight.
    if (r.type == 7 || r.type == 8) {
        AddRecord({difficulty, chapter, 1, 0}, items, ranked);
        AddRecord({difficulty, chapter, 1, 1}, items, r.second);
    }
}

// The value as the board keeps it: the score word, sign-extended.
std::int64_t BoardValue(std::int64_t v)
{
    // Keeps the low 32 bits: RankedScore(1000) becomes -1001. A value that came from a 32-bit
    // word, such as r.second, is unchanged.
    return static_cast<std::int32_t>(v);
}

void Release()
{
    if (gUpload.handle != 0)
        RankingRelease(gUpload.handle);
    gUpload.handle = 0;
}

} // namespace

std::int64_t RankedScore(std::int32_t s)
{
    // Together the halves make the largest 64-bit value minus s: 1000 gives 0x7FFFFFFFFFFFFC17. A
    // larger non-negative score therefore gives a smaller value.
    const std::uint32_t low = ~static_cast<std::uint32_t>(s);
    const std::uint32_t high = 0x7FFFFFFFu - static_cast<std::uint32_t>(s >> 31);
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(high) << 32 | low);
}

int Init()
{
    // Before the reset, which would otherwise lose the handle of an open request.
    Release();
    gUpload = cUploadState{};
    return 1;
}

int Start(int difficulty, int chapter, Hw::cHeap* heap)
{
    if (difficulty < 2 || IsUserOnline(0) == 0 || chapter == -1 || gUpload.state != kUploadIdle ||
        gUpload.handle != 0)
        return 0;
    // Cleared only after the idle test above. Every return of 0 from here on leaves the state
    // idle, though records already built still show in RecordCount.
    gUpload = cUploadState{};
    gUpload.heap = heap != nullptr ? heap : Hw::GetDefaultHeap();
    gUpload.chapter = chapter;
    gUpload.difficulty = difficulty;
    cResult result{};
    if (!ReadResult(GetChapterSummary(difficulty, chapter), &result))
        return 0;
    BuildRecords(result, difficulty, chapter);
    if (chapter != kNoTotalChapter) {
        cResult total{};
        if (!ReadResult(GetDifficultySummary(difficulty), &total))
            return 0;
        BuildRecords(total, difficulty, kTotalChapter);
    }
    if (gUpload.records == 0 || gUpload.heap == nullptr)
        return 0;
    for (int i = 0; i < gUpload.records; ++i)
        gUpload.lists[i].words[0] = gRecords[i].board;
    gUpload.state = kLookUp;
    return 1;
}

// One board lookup (the player's own entry) per record, then the uploads.
void Step()
{
    // A state that sets more hands over to the next one in the same call; a request just started
    // is first polled in the next Step.
    for (bool more = true; more;) {
        more = false;
        switch (gUpload.state) {
        case kLookUp:
            gUpload.handle = RankingDownloadOwn(0, &gUpload.lists[gUpload.lookup], 0, gUpload.heap);
            gUpload.state = gUpload.handle != 0 ? kWaitLookUp : kUploadIdle;
            break;
        case kWaitLookUp: {
            const std::int32_t status = RankingGetStatus(gUpload.handle);
            if (status == 0)
                return;
            RankingResultBlock* block = nullptr;
            // A failed lookup gives up the whole run, as without the board's value the record
            // cannot be compared.
            if (status != 1 || RankingGetResult(&block, gUpload.handle, gUpload.heap) != 1) {
                Release();
                gUpload.state = kUploadIdle;
                break;
            }
            cScoreRecord& rec = gRecords[gUpload.lookup];
            // Without a ranked entry found stays 0, and the record is uploaded whatever its value.
            if (block->first.count > 0 && block->first.entries[0].rank >= 1) {
                rec.current = block->first.entries[0].score;
                rec.found = 1;
            }
            // Score and found flag have been copied into the record by now, so the block and the
            // request can go before the next lookup.
            Hw::Free(block);
            Release();
            ++gUpload.lookup;
            gUpload.state = gUpload.lookup < gUpload.records ? kLookUp : kChoose;
            more = true;
            break;
        }
        case kChoose:
            gUpload.uploadCount = 0;
            for (int i = 0; i < gUpload.records; ++i) {
                const cScoreRecord& rec = gRecords[i];
                // Strictly greater, so an equal value is not sent again. With -1501 on the board,
                // a new value that reads -1001 is uploaded.
                if (rec.found == 0 || BoardValue(rec.items[0].value) > rec.current)
                    gUpload.uploads[gUpload.uploadCount++] = {rec.board, kItems, rec.items};
            }
            gUpload.position = 0;
            gUpload.state = gUpload.uploadCount > 0 ? kStartOne : kUploadIdle;
            more = gUpload.uploadCount > 0;
            break;
        case kStartOne: {
            const cUploadEntry& e = gUpload.uploads[gUpload.position];
            const RankingScore score{e.board, e.count, e.items};
            gUpload.handle = RankingUpload(0, &score, 0, gUpload.heap);
            gUpload.state = gUpload.handle != 0 ? kWaitOne : kUploadIdle;
            break;
        }
        case kWaitOne: {
            const std::int32_t status = RankingGetStatus(gUpload.handle);
            if (status == 0)
                return;
            Release();
            // position advances only after a success; a failed upload leaves the remaining entries
            // unsent.
            if (status == 1 && ++gUpload.position < gUpload.uploadCount) {
                gUpload.state = kStartOne;
                more = true;
            } else {
                gUpload.state = kUploadIdle;
            }
            break;
        }
        default:
            return;
        }
    }
}

int IsIdle()
{
    return gUpload.state == kUploadIdle ? 1 : 0;
}

int RecordCount()
{
    return gUpload.records;
}

const cScoreRecord& Record(int i)
{
    // Static, so the reference returned for an index out of range stays valid.
    static const cScoreRecord kNone{};
    return i >= 0 && i < gUpload.records ? gRecords[i] : kNone;
}

int UploadCount()
{
    // Counts the records chosen for upload, not those that succeeded; it stays readable until the
    // next Start or Init resets it.
    return gUpload.uploadCount;
}

} // namespace ScoreUpload
