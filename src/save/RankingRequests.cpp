/*
 * Keeps the live downloads in a linked list and hands the upload calls straight on to the request
 * pool. Each download is created on its caller's heap, gets a handle whose top byte is its kind,
 * and is stepped by RankingUpdate until it stops running. It then stays listed, still counting
 * against the limit, until RankingDownloadRelease or RankingShutdown removes it. Callers poll
 * RankingDownloadGetResult, then copy the data out with RankingGetResult before releasing.
 */
#include "save/RankingRequests.h"

#include "hw/memory/HwHeap.h"
#include "save/RankingDownloadRequest.h"
#include "save/ServiceRequestPool.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kHandleCounterMask = 0xFFFFFF;

// "LB_001".."LB_236" at 1-236; index 0 and 237 are empty.
struct cBoardNames {
    // Eight bytes hold the six characters of a name and its terminator; the slots left zeroed are
    // the boards that Init refuses.
    char names[kRankingBoards + 2][8] = {};
    cBoardNames()
    {
        for (int i = 1; i <= kRankingBoards; ++i)
            std::snprintf(names[i], sizeof names[i], "LB_%03d", i);
    }
};

struct cRankingRequests {
    RankingDownloadRequest* head = nullptr;
    RankingDownloadRequest* tail = nullptr;
    int live = 0;
    std::uint32_t downloadCounter = kRankingDownloadKind << 24;
};

cRankingRequests gRequests;

// Pre-incremented; past the kind's last handle it wraps to kind << 24.
std::uint32_t NextHandle(std::uint32_t& counter, std::uint32_t kind)
{
    // After 0x03FFFFFF comes 0x03000000, then 0x03000001. The kind byte keeps a handle from ever
    // being 0, the refusal value.
    counter = (counter & kHandleCounterMask) == kHandleCounterMask ? kind << 24 : counter + 1;
    return counter;
}

std::uint32_t Kind(std::uint32_t handle)
{
    return handle >> 24;
}

RankingDownloadRequest* FindDownload(std::uint32_t handle)
{
    for (RankingDownloadRequest* d = gRequests.head; d != nullptr; d = d->next)
        if (d->Handle() == handle)
            return d;
    return nullptr;
}

// Deletes d as well as unlinking it, so a loop must not read d->next afterwards; RankingShutdown
// starts from the head each time.
void Unlink(RankingDownloadRequest* d)
{
    (d->previous != nullptr ? d->previous->next : gRequests.head) = d->next;
    (d->next != nullptr ? d->next->previous : gRequests.tail) = d->previous;
    --gRequests.live;
    Hw::Delete(d);
}

std::uint32_t StartDownload(int owner, int type, const RankingRequest* request, int maximum, Hw::cHeap* heap)
{
    if (request == nullptr || heap == nullptr || gRequests.live >= kRankingMaxDownloads)
        return 0;
    auto* d = Hw::New<RankingDownloadRequest>(heap);
    if (d == nullptr)
        return 0;
    // Linked and counted before Init, because Unlink, which cleans up after a refused board,
    // undoes both. The handle number is used up even then.
    d->previous = gRequests.tail;
    (gRequests.tail != nullptr ? gRequests.tail->next : gRequests.head) = d;
    gRequests.tail = d;
    ++gRequests.live;
    const std::uint32_t handle = NextHandle(gRequests.downloadCounter, kRankingDownloadKind);
    if (!d->Init(owner, type, *request, maximum, heap, handle)) {
        Unlink(d);
        return 0;
    }
    return handle;
}

} // namespace

const char* RankingBoardNames(int board)
{
    static const cBoardNames kNames;
    return board >= 0 && board <= kRankingBoards + 1 ? kNames.names[board] : nullptr;
}

int RankingStartup()
{
    // A repeated startup therefore drops all downloads, and the handle numbers begin again at
    // 0x03000001.
    RankingShutdown();
    gRequests.downloadCounter = kRankingDownloadKind << 24;
    return ServiceRequestPoolStartup();
}

void RankingUpdate()
{
    for (RankingDownloadRequest* d = gRequests.head; d != nullptr; d = d->next)
        if (d->Running())
            d->Step();
    ServiceRequestPoolStep();
}

void RankingShutdown()
{
    while (gRequests.head != nullptr)
        Unlink(gRequests.head);
    ServiceRequestPoolShutdown();
}

std::uint32_t RankingDownloadOwn(int owner, const RankingRequest* request, int, Hw::cHeap* heap)
{
    return StartDownload(owner, RankingDownloadRequest::kOwn, request, 1, heap);
}

std::uint32_t RankingDownloadFriends(int owner, const RankingRequest* request, int, int, int maximum, Hw::cHeap* heap)
{
    return StartDownload(owner, RankingDownloadRequest::kFriends, request, maximum, heap);
}

std::uint32_t RankingDownloadTop(int owner, const RankingRequest* request, int, int, int maximum, Hw::cHeap* heap)
{
    return StartDownload(owner, RankingDownloadRequest::kTop, request, maximum, heap);
}

std::uint32_t RankingDownloadAroundUser(int owner, const RankingRequest* request, int, int maximum, Hw::cHeap* heap)
{
    return StartDownload(owner, RankingDownloadRequest::kAroundUser, request, maximum, heap);
}

std::int32_t RankingGetResult(RankingResultBlock** out, std::uint32_t handle, Hw::cHeap* heap)
{
    if (out != nullptr)
        *out = nullptr;
    // The running state is not checked here: a block taken too early holds only the rows present
    // so far. Each successful call allocates a new block, and a null heap gives 2.
    const RankingDownloadRequest* d = Kind(handle) == kRankingDownloadKind ? FindDownload(handle) : nullptr;
    if (d == nullptr || out == nullptr)
        return 3;
    *out = d->BuildResult(heap);
    return *out != nullptr ? 1 : 2;
}

std::uint32_t RankingUpload(int owner, const RankingScore* score, int ignored, Hw::cHeap* heap)
{
    return ServiceRequestStart(owner, score, ignored, heap);
}

std::int32_t RankingGetStatus(std::uint32_t handle)
{
    return ServiceRequestGetResult(handle);
}

std::int32_t RankingRelease(std::uint32_t handle)
{
    return ServiceRequestRelease(handle);
}

std::int32_t RankingDownloadGetResult(std::uint32_t handle)
{
    const RankingDownloadRequest* d = Kind(handle) == kRankingDownloadKind ? FindDownload(handle) : nullptr;
    return d == nullptr ? 3 : d->Running() ? 0 : d->Result();
}

std::int32_t RankingDownloadRelease(std::uint32_t handle)
{
    RankingDownloadRequest* d = Kind(handle) == kRankingDownloadKind ? FindDownload(handle) : nullptr;
    if (d == nullptr)
        return 3;
    // Blocks built earlier do not point into the rows freed here, since BuildResult copied the
    // names and columns.
    Unlink(d);
    return 1;
}
