/*
 * Runs one leaderboard download as a state machine and packs what it fetched into a single block.
 * Init checks and arms the request; after that each Step handles one state, which starts a service
 * call, binds its callback and parks in a wait state. OnFound, OnEntries and OnFile leave that
 * wait by choosing the next state or ending the download. They fill rows_, whose details and
 * attachment bytes belong to this object until its destructor. BuildResult copies from the rows,
 * so its block does not depend on the request.
 */
#include "save/RankingDownloadRequest.h"

#include "file/archive/ByteLoad.h"
#include "hw/memory/HwHeap.h"
#include "platform/service/ServiceClient.h"
#include "platform/service/ServiceInterfaces.h"

#include <algorithm>
#include <cstring>

namespace {

// The order carries meaning: idle must stay 0 because Running() compares state_ with 0, and the
// four entry states must follow eType, since OnFound adds type_ to kOwnEntry (kTop is 2, and 3 + 2
// gives kTopEntries).
enum eDownloadState : int {
    kDownloadIdle,
    kDownFindBoard,
    kDownWaitBoard,
    kOwnEntry,
    kFriendsEntries,
    kTopEntries,
    kAroundEntries,
    kWaitEntries,
    kNextAttachment,
    kWaitAttachment,
};
constexpr int kDownloadStates = 16;
constexpr int kDetailCapacity = 64;
constexpr int kDownloadResultOk = 1;
constexpr int kDownloadResultFail = 2;

// Copies the name into a fixed field, cut to its size and zero-filled.
void CopyFixedName(char (&to)[kRankingNameSize], const char* from)
{
    std::memset(to, 0, sizeof to);
    if (from != nullptr)
        std::memcpy(to, from, strnlen(from, sizeof to));
}

// The zeroed memory lets OnEntries skip a row halfway, as its pointers and counts already read as
// null and 0. A count of 0 also returns null, so callers that take null for a failed allocation
// test the count first.
template <class T>
T* HeapArray(Hw::cHeap* heap, std::size_t count)
{
    if (heap == nullptr || count == 0)
        return nullptr;
    auto* block = static_cast<T*>(heap->Alloc(sizeof(T) * count, Hw::kObjectAlignment, Hw::kAllocNormal));
    if (block != nullptr)
        std::memset(static_cast<void*>(block), 0, sizeof(T) * count);
    return block;
}

} // namespace

RankingDownloadRequest::~RankingDownloadRequest()
{
    // The callbacks write into this object and its rows, so the calls are cancelled before
    // anything is freed.
    found_.Cancel();
    entries_.Cancel();
    file_.Cancel();
    for (int i = 0; rows_ != nullptr && i < count_; ++i) {
        Hw::Free(rows_[i].details);
        Hw::Free(rows_[i].attachmentData);
    }
    Hw::Free(rows_);
}

bool RankingDownloadRequest::Init(int owner, int type, const RankingRequest& request, int maximum, Hw::cHeap* heap,
                                  std::uint32_t handle)
{
    boardName_ = RankingBoardNames(request.words[0]);
    if (boardName_ == nullptr || boardName_[0] == '\0')
        return false;
    owner_ = owner;
    type_ = type;
    capacity_ = request.words[1];
    board_ = request.words[0];
    rangeStart_ = 0;
    maximum_ = type == kOwn ? 1 : std::max(maximum, 0);
    heap_ = heap;
    // Reads capacity_ through Columns(), so it must come after that assignment: 3 columns skip the
    // attachments, while 0 stands for 64 and fetches them.
    withAttachments_ = Columns() > 3;
    handle_ = handle;
    state_ = kDownFindBoard;
    return true;
}

// Rows fetched so far stay in place, so BuildResult can still copy them after a failure during the
// attachments.
void RankingDownloadRequest::Fail()
{
    failed_ = true;
    result_ = kDownloadResultFail;
    state_ = kDownloadIdle;
}

void RankingDownloadRequest::Finish()
{
    result_ = failed_ ? kDownloadResultFail : kDownloadResultOk;
    state_ = kDownloadIdle;
}

// Each state's handler runs again while it moves on (returns nonzero).
void RankingDownloadRequest::Step()
{
    const Platform::ServiceContext c = Platform::GetServiceContext();
    for (bool more = true; more && state_ != kDownloadIdle && state_ < kDownloadStates;) {
        more = false;
        switch (state_) {
        case kDownFindBoard:
            // Without the stats interface the state is unchanged, and the next Step tries again.
            if (c.userStats == nullptr)
                return;
            found_.Bind(c.userStats->FindLeaderboard(boardName_), this, &RankingDownloadRequest::OnFound);
            state_ = kDownWaitBoard;
            break;
        case kOwnEntry:
        case kFriendsEntries:
        case kTopEntries:
        case kAroundEntries: {
            if (c.userStats == nullptr)
                return;
            using Stats = Platform::ServiceUserStats;
            // An even maximum asks for one entry too many: 100 gives -50 to 50, which is 101
            // entries, while 5 gives -2 to 2, exactly 5. The top range likewise spans maximum_ + 1
            // ranks. OnEntries cuts the surplus.
            const int half = maximum_ / 2;
            std::uint64_t call = 0;
            if (state_ == kOwnEntry)
                call = c.userStats->DownloadLeaderboardEntries(boardHandle_, Stats::kAroundUser, 0, 0);
            else if (state_ == kFriendsEntries)
                call = c.userStats->DownloadLeaderboardEntries(boardHandle_, Stats::kFriends, 0, 0);
            else if (state_ == kTopEntries)
                call = c.userStats->DownloadLeaderboardEntries(boardHandle_, Stats::kGlobal, rangeStart_ + 1,
                                                               rangeStart_ + maximum_ + 1);
            else
                call = c.userStats->DownloadLeaderboardEntries(boardHandle_, Stats::kAroundUser, -half, half);
            entries_.Bind(call, this, &RankingDownloadRequest::OnEntries);
            state_ = kWaitEntries;
            break;
        }
        case kNextAttachment: {
            // The bound test must precede the rows_ access, since cursor_ equals count_ after the
            // last file.
            if (!withAttachments_ || cursor_ >= count_ || rows_[cursor_].attachment == Platform::kServiceNoFile) {
                Finish();
                break;
            }
            if (c.remoteStorage == nullptr)
                return;
            file_.Bind(c.remoteStorage->SharedFileDownload(rows_[cursor_].attachment, 0), this,
                       &RankingDownloadRequest::OnFile);
            state_ = kWaitAttachment;
            break;
        }
        default:
            break;
        }
    }
}

void RankingDownloadRequest::OnFound(Platform::ServiceLeaderboardFound* record, bool ioFailure)
{
    if (ioFailure || record->found == 0) {
        Fail();
        return;
    }
    boardHandle_ = record->board;
    state_ = kOwnEntry + type_;
}

void RankingDownloadRequest::OnEntries(Platform::ServiceLeaderboardEntriesDownloaded* record, bool ioFailure)
{
    if (ioFailure) {
        Fail();
        return;
    }
    const int count = std::min(record->count, maximum_);
    if (count <= 0) {
        Finish();
        return;
    }
    rows_ = HeapArray<RankingDownloadRow>(heap_, static_cast<std::size_t>(count));
    if (rows_ == nullptr) {
        Fail();
        return;
    }
    count_ = count;
    const Platform::ServiceContext c = Platform::GetServiceContext();
    for (int j = 0; j < count_; ++j) {
        RankingDownloadRow& row = rows_[j];
        // Set before the read that may skip this row, so that an unread row ends the attachment
        // walk.
        row.attachment = Platform::kServiceNoFile;
        Platform::ServiceLeaderboardEntry entry{};
        std::int32_t details[kDetailCapacity] = {};
        if (c.userStats == nullptr ||
            !c.userStats->GetDownloadedLeaderboardEntry(record->entries, j, &entry, details, kDetailCapacity))
            continue;
        row.user = entry.user;
        row.rank = entry.globalRank;
        row.score = entry.score;
        row.attachment = entry.attachment;
        // Keeps the copy inside the 64-word buffer whatever count the service reports. If the
        // allocation fails, the row stays with detailCount 0 and the download goes on.
        const int words = std::clamp(entry.detailCount, 0, kDetailCapacity);
        row.details = HeapArray<std::int32_t>(heap_, static_cast<std::size_t>(words));
        if (row.details != nullptr) {
            std::memcpy(row.details, details, sizeof(std::int32_t) * static_cast<std::size_t>(words));
            row.detailCount = words;
        }
        CopyFixedName(row.name, c.friends != nullptr ? c.friends->PersonaName(entry.user) : nullptr);
    }
    cursor_ = 0;
    state_ = kNextAttachment;
}

void RankingDownloadRequest::OnFile(Platform::ServiceSharedFileDownloaded* record, bool ioFailure)
{
    if (ioFailure || record->result != Platform::kServiceResultOk || cursor_ >= count_ || record->size < 0) {
        Fail();
        return;
    }
    RankingDownloadRow& row = rows_[cursor_];
    std::memcpy(fileName_, record->name, sizeof fileName_);
    fileName_[sizeof fileName_ - 1] = '\0';
    if (record->size > 0) {
        row.attachmentData = HeapArray<std::uint8_t>(heap_, static_cast<std::size_t>(record->size));
        const Platform::ServiceContext c = Platform::GetServiceContext();
        if (row.attachmentData == nullptr || c.remoteStorage == nullptr) {
            Fail();
            return;
        }
        const std::int32_t read = c.remoteStorage->SharedFileRead(row.attachment, row.attachmentData, record->size, 0, 0);
        row.attachmentBytes = std::clamp(read, 0, record->size);
    }
    ++cursor_;
    state_ = kNextAttachment;
}

// 24 + M x 64 + M x C x 24 bytes in the original's words; here the records'
// own sizes. An entry's columns past C are dropped.
RankingResultBlock* RankingDownloadRequest::BuildResult(Hw::cHeap* heap) const
{
    const std::size_t m = static_cast<std::size_t>(maximum_);
    const std::size_t columns = static_cast<std::size_t>(Columns());
    // Rounds the header up so that the entries behind it are aligned. Space is reserved for
    // maximum_ entries of Columns() columns each, not for count_ entries; with 3 columns, entry 2
    // owns column slots 6 to 8 however few the earlier entries use.
    const std::size_t head = (sizeof(RankingResultBlock) + alignof(RankingResultEntry) - 1) /
                             alignof(RankingResultEntry) * alignof(RankingResultEntry);
    const std::size_t size = head + m * sizeof(RankingResultEntry) + m * columns * sizeof(RankingColumn);
    auto* raw = heap != nullptr ? static_cast<std::uint8_t*>(heap->Alloc(size, Hw::kObjectAlignment, Hw::kAllocNormal))
                                : nullptr;
    if (raw == nullptr)
        return nullptr;
    std::memset(raw, 0, size);
    auto* block = reinterpret_cast<RankingResultBlock*>(raw);
    auto* entries = reinterpret_cast<RankingResultEntry*>(raw + head);
    auto* column = reinterpret_cast<RankingColumn*>(raw + head + m * sizeof(RankingResultEntry));
    block->views = 1;
    // Points into the block itself, as the entries and columns pointers do, so the block cannot be
    // moved by copying its bytes.
    block->view = &block->first;
    block->first.board = board_;
    block->first.count = count_;
    block->first.maximum = maximum_;
    block->first.entries = entries;
    for (int i = 0; i < count_ && static_cast<std::size_t>(i) < m; ++i) {
        const RankingDownloadRow& row = rows_[i];
        RankingResultEntry& e = entries[i];
        std::memcpy(e.name, row.name, sizeof e.name);
        e.user = row.user;
        e.rank = row.rank;
        RankingColumn* first = column + static_cast<std::size_t>(i) * columns;
        std::size_t n = 0;
        // Details are id and value pairs, and the first value doubles as the entry's score: {7,
        // 900, 8, 12} gives score 900 and the columns 7 = 900 and 8 = 12. A lone last word is
        // dropped.
        if (row.detailCount > 0) {
            e.score = row.detailCount > 1 ? row.details[1] : 0;
            for (int k = 0; k + 1 < row.detailCount && n < columns; k += 2, ++n)
                first[n] = {row.details[k], 0, 2, 0, row.details[k + 1]};
        }
        if (withAttachments_) {
            // Attachment records continue at the slot after the details. Each takes 24 bytes, with
            // the id at 0 and a little-endian value at 16, and a partial tail is ignored: 50 bytes
            // give 2 columns. The type is written as 2 whatever the record holds.
            for (std::int32_t at = 0; at + static_cast<std::int32_t>(sizeof(RankingColumn)) <= row.attachmentBytes &&
                                      n < columns;
                 at += sizeof(RankingColumn), ++n) {
                const std::uint8_t* p = row.attachmentData + at;
                const std::uint64_t value = ByteLoad::LE32(p + 16) | std::uint64_t(ByteLoad::LE32(p + 20)) << 32;
                first[n] = {static_cast<std::int32_t>(ByteLoad::LE32(p)), 0, 2, 0, static_cast<std::int64_t>(value)};
            }
        }
        e.columnCount = static_cast<std::int32_t>(n);
        e.columns = n > 0 ? first : nullptr;
    }
    return block;
}
