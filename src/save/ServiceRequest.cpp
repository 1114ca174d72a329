/*
 * Keeps the life cycle of a request going where nothing can be served: a start marks it running,
 * the next step ends it with a fixed result, and the caller polls and releases it.
 * cPlatformRequest is a single record whose handle comes from its owner, while AsyncRequestList
 * issues its own handles and keeps one node per request. A finished request stays in the list
 * until it is released or the list is cleared.
 */
#include "save/ServiceRequest.h"

#include <list>

#include "hw/debug/HwDebug.h"

void cPlatformRequest::Step()
{
    if (state_ == 0)
        return;
    HwDebugPrint("[Service] request %08x: leaderboards unavailable", handle_);
    result_ = kRequestUnavailable;
    state_ = 0;
}

int cPlatformRequest::Release()
{
    // A running request keeps its handle; the caller has to try again after Step has ended it.
    if (state_ != 0)
        return 0;
    handle_ = 0;
    result_ = 0;
    return 1;
}

int cPlatformRequest::Start(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t handle)
{
    // Handle 0 marks a free record, so it is refused before a field changes. A busy record isn't
    // refused: the caller must pass a free one.
    if (handle == 0)
        return 0;
    args_[0] = a;
    args_[1] = b;
    args_[2] = c;
    args_[3] = d;
    handle_ = handle;
    result_ = 0;
    state_ = 1;
    return 1;
}

namespace AsyncRequestList {

namespace {

constexpr std::uint32_t kHandleLast = 0x3FFFFFF;
constexpr int kKindCount = 4;

struct AsyncRequest {
    std::uint32_t handle;
    int kind;
    bool running;
    std::int32_t result;
};

std::list<AsyncRequest> gRequests;
std::uint32_t gNextHandle = kHandleBase;

AsyncRequest* Find(std::uint32_t handle)
{
    for (AsyncRequest& request : gRequests)
        if (handle != 0 && request.handle == handle)
            return &request;
    return nullptr;
}

} // namespace

int Startup()
{
    gRequests.clear();
    gNextHandle = kHandleBase;
    return 1;
}

void Step()
{
    for (AsyncRequest& request : gRequests)
        if (request.running) {
            request.running = false;
            request.result = kRequestUnavailable;
        }
}

void Shutdown() { gRequests.clear(); }

std::uint32_t Start(int kind, std::uint32_t, std::uint32_t)
{
    if (kind < 0 || kind >= kKindCount)
        return 0;
    // The first handle is 0x3000001, and 0x3FFFFFF is followed by 0x3000001 again, so the base
    // itself is never issued.
    gNextHandle = gNextHandle >= kHandleLast ? kHandleBase + 1 : gNextHandle + 1;
    gRequests.push_back({gNextHandle, kind, true, 0});
    return gNextHandle;
}

std::int32_t GetResult(std::uint32_t handle)
{
    const AsyncRequest* request = Find(handle);
    if (!request)
        return 3;
    return request->running ? 0 : request->result;
}

int Release(std::uint32_t handle)
{
    // A running request is removed as well, unlike in cPlatformRequest::Release.
    for (auto it = gRequests.begin(); it != gRequests.end(); ++it)
        if (handle != 0 && it->handle == handle) {
            // The erase invalidates the iterator, so the loop must end here.
            gRequests.erase(it);
            return 1;
        }
    return 3;
}

int Query(std::uint32_t, std::uint32_t handle, std::uint32_t)
{
    // The local client knows no entries, so its answer is always 0.
    return Find(handle) ? 2 : 3;
}

} // namespace AsyncRequestList
