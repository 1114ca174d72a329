#include "save/ServiceRequestPool.h"

#include "save/ServiceRequest.h"

namespace {

constexpr int kPoolRecords = 1;

cPlatformRequest gRecords[kPoolRecords];
std::uint32_t gHandleCounter = kPoolHandleFirst;

} // namespace

int ServiceRequestPoolStartup()
{
    for (cPlatformRequest& record : gRecords)
        if (!record.Startup())
            return 0;
    gHandleCounter = kPoolHandleFirst;
    return 1;
}

void ServiceRequestPoolStep()
{
    for (cPlatformRequest& record : gRecords)
        if (record.IsBusy())
            record.Step();
}

void ServiceRequestPoolShutdown()
{
    for (cPlatformRequest& record : gRecords)
        record.Shutdown();
}

cPlatformRequest* ServiceRequestPoolFind(std::uint32_t handle)
{
    if (handle == 0)
        return nullptr;
    for (cPlatformRequest& record : gRecords)
        if (record.GetHandle() == handle)
            return &record;
    return nullptr;
}

cPlatformRequest* ServiceRequestPoolFindFree()
{
    for (cPlatformRequest& record : gRecords)
        if (record.GetHandle() == 0)
            return &record;
    return nullptr;
}

std::uint32_t ServiceRequestPoolNextHandle()
{
    if (++gHandleCounter > kPoolHandleLast)
        gHandleCounter = kPoolHandleFirst;
    return gHandleCounter;
}

std::uint32_t ServiceRequestPoolStart(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    cPlatformRequest* record = ServiceRequestPoolFindFree();
    if (!record)
        return 0;
    const std::uint32_t handle = ServiceRequestPoolNextHandle();
    return record->Start(a, b, c, d, handle) ? handle : 0;
}

std::int32_t ServiceRequestPoolGetResult(std::uint32_t handle)
{
    const cPlatformRequest* record = ServiceRequestPoolFind(handle);
    return record ? record->GetResult() : 3;
}

int ServiceRequestPoolRelease(std::uint32_t handle)
{
    cPlatformRequest* record = ServiceRequestPoolFind(handle);
    return record ? record->Release() : 3;
}
