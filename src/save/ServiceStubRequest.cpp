/*
 * Gives kinds 1, 2 and 3 pools that fit the service layer's table but never hold a request. One
 * template, instantiated per kind, supplies the table's functions, and the public start functions
 * all pass through one helper that draws a handle and then answers 0. Callers therefore take their
 * path for a request that could not start, and the status and release queries find no record.
 */
#include "save/ServiceStubRequest.h"

#include "save/ServicePool.h"

namespace {

constexpr int kRecords = 4;
constexpr std::uint32_t kFirstKind = kServiceKindUnsupported;
constexpr std::uint32_t kKinds = 3;

ServiceStubRequest gPools[kKinds][kRecords];

ServiceStubRequest (&Records(std::uint32_t kind))[kRecords]
{
    // The kind must be 1 to 3, as it isn't checked here: kind 3 gives row 2.
    return gPools[kind - kFirstKind];
}

// The first free record (every stub is free), a handle, and the start,
// which fails.
ServiceHandle Start(std::uint32_t kind)
{
    ServiceStubRequest& record = Records(kind)[0];
    // The counter moves even though the start fails: the first call for kind 2 after start-up uses
    // up 0x02000001 and returns 0.
    const ServiceHandle handle = ServiceNextHandle(kind);
    return record.Start() ? handle : 0;
}

// The kind is a template argument because the table's init, step, shutdown and inUse pointers take
// no argument that could carry it.
template <std::uint32_t Kind>
struct cStubPool {
    static int Init()
    {
        for (ServiceStubRequest& r : Records(Kind))
            if (!r.Init())
                return 0;
        return 1;
    }
    static void Step()
    {
        for (ServiceStubRequest& r : Records(Kind))
            r.Step();
    }
    static void Shutdown()
    {
        for (ServiceStubRequest& r : Records(Kind))
            r.Shutdown();
    }
    static int InUse()
    {
        for (const ServiceStubRequest& r : Records(Kind))
            if (r.Handle() != 0)
                return 1;
        return 0;
    }
    static ServiceStubRequest* Find(ServiceHandle handle)
    {
        // Every stub reports handle 0, so without the test for 0 a query with that handle would
        // match the first record.
        for (ServiceStubRequest& r : Records(Kind))
            if (handle != 0 && r.Handle() == handle)
                return &r;
        return nullptr;
    }
    // The value word is not written, and as Find matches nothing the answer is 7.
    static std::int32_t Status(std::uint32_t*, ServiceHandle handle)
    {
        const ServiceStubRequest* r = Find(handle);
        return r != nullptr ? r->Status() : kServiceUnknownHandle;
    }
    static int Release(ServiceHandle handle)
    {
        ServiceStubRequest* r = Find(handle);
        return r != nullptr ? r->Release() : kServiceUnknownHandle;
    }
    // Static, so the reference ServiceStubPool returns stays valid for the whole run.
    static constexpr cServicePool kPool{Init, Step, Shutdown, InUse, Status, Release};
};

} // namespace

const cServicePool& ServiceStubPool(std::uint32_t kind)
{
    switch (kind) {
    case kServiceKindContainer:
        return cStubPool<kServiceKindContainer>::kPool;
    case kServiceKindContainerCallback:
        return cStubPool<kServiceKindContainerCallback>::kPool;
    default:
        return cStubPool<kServiceKindUnsupported>::kPool;
    }
}

// Nothing is written to the descriptor array; callers have to go by the 0 answer.
ServiceHandle ServiceStartKind1(std::uint32_t, std::uint32_t, ServiceContainerDesc*, std::uint32_t, std::uint32_t)
{
    return Start(kServiceKindUnsupported);
}

ServiceHandle ServiceContainerForRead(int, const ServiceContainerDesc*, std::uint32_t)
{
    return Start(kServiceKindContainer);
}

ServiceHandle ServiceContainerForWrite(int, const ServiceContainerDesc*, std::uint32_t)
{
    return Start(kServiceKindContainer);
}

ServiceHandle ServiceContainerOther(int, const ServiceContainerDesc*, std::uint32_t)
{
    return Start(kServiceKindContainer);
}

// The callback is neither kept nor called, so nothing may wait for it to run.
ServiceHandle ServiceStartContainerCallback(ServiceContainerCallback, void*, ServiceHandle, std::uint32_t)
{
    return Start(kServiceKindContainerCallback);
}
