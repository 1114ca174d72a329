/*
 * Lends the upload records out by handle and sends result and release calls to whichever list
 * issued the handle. A start takes a free record, draws a handle and passes it to the record; the
 * caller then polls until the result is non-zero and releases the handle to make the record free
 * again. The free mark is the record's handle being 0, so the lookups and the counter both keep 0
 * out of use.
 */
#include "save/ServiceRequestPool.h"

#include "save/RankingUploadRequest.h"

namespace {

constexpr std::uint32_t kPoolFirstHandle = kServiceRequestPoolKind << 24;
constexpr std::uint32_t kPoolLastHandle = kPoolFirstHandle | 0xFFFFFF;
// The service layer's own generic queries answer 7 for an unknown handle, so the two sets of
// answers can't be mixed.
constexpr std::int32_t kUnknownRequest = 3;

struct ServiceRequestPool {
    RankingUploadRequest records[kServiceRequestPoolSize];
    std::uint32_t counter = kPoolFirstHandle;
};

ServiceRequestPool gRequestPool;

} // namespace

int ServiceRequestPoolStartup()
{
    // A record that fails ends the start-up with the counter as it was.
    for (RankingUploadRequest& r : gRequestPool.records)
        if (!r.Startup())
            return 0;
    gRequestPool.counter = kPoolFirstHandle;
    return 1;
}

void ServiceRequestPoolStep()
{
    // A finished record is skipped but stays held, so its result can still be read.
    for (RankingUploadRequest& r : gRequestPool.records)
        if (r.Running())
            r.Step();
}

// The records' shut-down step does nothing: a record still held keeps its
// handle until the next start-up.
void ServiceRequestPoolShutdown() {}

RankingUploadRequest* ServiceRequestPoolFind(std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (RankingUploadRequest& r : gRequestPool.records)
        if (r.Handle() == handle)
            return &r;
    return nullptr;
}

RankingUploadRequest* ServiceRequestPoolFindFree()
{
    for (RankingUploadRequest& r : gRequestPool.records)
        if (r.Handle() == 0)
            return &r;
    return nullptr;
}

std::uint32_t ServiceRequestPoolNextHandle()
{
    ++gRequestPool.counter;
    // 0x04FFFFFF plus 1 is 0x05000000, which would route to another kind, so the counter goes back
    // to 0x04000000.
    if (gRequestPool.counter > kPoolLastHandle || gRequestPool.counter < kPoolFirstHandle)
        gRequestPool.counter = kPoolFirstHandle;
    return gRequestPool.counter;
}

std::uint32_t ServiceRequestPoolStart(int owner, const RankingScore* score, int, Hw::cHeap* heap)
{
    RankingUploadRequest* r = ServiceRequestPoolFindFree();
    if (r == nullptr)
        return 0;
    const std::uint32_t handle = ServiceRequestPoolNextHandle();
    // The handle is drawn before the score is looked at: a null score right after start-up uses up
    // 0x04000001 and answers 0, and the next start gets 0x04000002.
    return score != nullptr && r->Start(owner, *score, heap, handle) ? handle : 0;
}

std::int32_t ServiceRequestPoolGetResult(std::uint32_t handle)
{
    const RankingUploadRequest* r = ServiceRequestPoolFind(handle);
    if (r == nullptr)
        return kUnknownRequest;
    return r->Running() ? 0 : r->Result();
}

std::int32_t ServiceRequestPoolRelease(std::uint32_t handle)
{
    RankingUploadRequest* r = ServiceRequestPoolFind(handle);
    if (r == nullptr)
        return kUnknownRequest;
    // The answer is 1 whether or not the record was let go, so a caller that needs it free has to
    // poll for a non-zero result first.
    r->Release();
    return 1;
}

std::uint32_t ServiceRequestStart(int owner, const RankingScore* score, int ignored, Hw::cHeap* heap)
{
    return ServiceRequestPoolStart(owner, score, ignored, heap);
}

std::int32_t ServiceRequestGetResult(std::uint32_t handle)
{
    // 0x03000005 goes to the downloads and 0x04000001 to the pool.
    switch (handle >> 24) {
    case kRankingDownloadKind:
        return RankingDownloadGetResult(handle);
    case kServiceRequestPoolKind:
        return ServiceRequestPoolGetResult(handle);
    default:
        return kUnknownRequest;
    }
}

std::int32_t ServiceRequestRelease(std::uint32_t handle)
{
    switch (handle >> 24) {
    case kRankingDownloadKind:
        return RankingDownloadRelease(handle);
    case kServiceRequestPoolKind:
        return ServiceRequestPoolRelease(handle);
    default:
        return kUnknownRequest;
    }
}
