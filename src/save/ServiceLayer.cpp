/*
 * Routes each request-layer call to a table of functions, one table per kind, found from the top
 * byte of a handle. The handle counters, the storage total and the save path sit in one static
 * record that these functions share. ServiceStartup has to run before a handle is drawn: it puts
 * each counter at its kind's base, and without that a drawn handle would carry 0 in its top byte
 * and reach no pool. After that the pools are stepped, polled and released through the same
 * tables.
 */
#include "save/ServiceLayer.h"

#include "save/ServicePool.h"

#include <cstdio>
#include <cstring>

namespace {

// Kinds 1 to 6 index the counters directly, which leaves slot 0 spare.
constexpr std::uint32_t kKindCount = 7;
constexpr std::uint32_t kCounterMask = 0xFFFFFF;
constexpr std::uint32_t kUnitBytes = 256;

struct cLayer {
    std::uint32_t counters[kKindCount] = {};
    std::uint32_t storageTotal = 0;
    char savePath[kServicePathSize] = {};
};

cLayer gLayer;

const cServicePool* Pool(std::uint32_t kind)
{
    switch (kind) {
    case kServiceKindUnsupported:
    case kServiceKindContainer:
    case kServiceKindContainerCallback:
        return &ServiceStubPool(kind);
    case kServiceKindFile:
        return &ServiceFilePool();
    case kServiceKindContainerTask:
        return &ServiceContainerTaskPool();
    case kServiceKindFileSet:
        return &ServiceFileSetPool();
    default:
        return nullptr;
    }
}

constexpr std::uint32_t kStepOrder[] = {1, 2, 3, 4, 5, 6};
constexpr std::uint32_t kShutdownOrder[] = {6, 5, 4, 3, 2, 1};
constexpr std::uint32_t kActiveOrder[] = {4, 3, 2, 1, 6, 5};

} // namespace

ServiceHandle ServiceNextHandle(std::uint32_t kind)
{
    // A kind past the table uses the spare slot 0, so it can neither write outside the array nor
    // disturb a real kind's counter.
    std::uint32_t& counter = gLayer.counters[kind < kKindCount ? kind : 0];
    const std::uint32_t base = kind << 24;
    // For kind 4 the first handle after start-up is 0x04000001. After 0x04FFFFFF comes 0x04000000,
    // which is still non-zero and so can't be taken for the mark of a free record.
    counter = counter >= (base | kCounterMask) ? base : counter + 1;
    return counter;
}

int ServiceStartup()
{
    gLayer.storageTotal = 0;
    for (std::uint32_t kind : kStepOrder) {
        gLayer.counters[kind] = kind << 24;
        // A failure returns at once: pools earlier in the order stay started, later ones keep
        // their old counters.
        if (!Pool(kind)->init())
            return 0;
    }
    return 1;
}

// Inputs: the requests the game started, the save I/O thread's completion
// words, the remote storage's state, the dialogs' answers. State: each
// pool's records and their state words. Output: every request advanced as
// far as it can go without waiting (kind 4 before kind 6, so a set sees a
// file request that finished in this frame).
void ServiceUpdate()
{
    for (std::uint32_t kind : kStepOrder)
        Pool(kind)->step();
}

void ServiceShutdown()
{
    // The reverse of the step order, so the file sets of kind 6 end before the file requests of
    // kind 4.
    for (std::uint32_t kind : kShutdownOrder)
        Pool(kind)->shutdown();
}

void ServiceResetStorageTotal()
{
    gLayer.storageTotal = 0;
}

std::uint32_t ServiceComputeStorage(std::uint32_t bytes, std::uint32_t units, std::uint32_t count)
{
    // 100 bytes, 2 units and a count of 3 give 3 * (100 + 512) = 1836. The mask drops the top byte
    // of units, which keeps the product with 256 within 32 bits; the sum and the multiplication by
    // count wrap on overflow.
    return count * (bytes + (units & kCounterMask) * kUnitBytes);
}

std::uint32_t ServiceDeclareStorage(std::uint32_t bytes, std::uint32_t units, std::uint32_t count)
{
    const std::uint32_t amount = ServiceComputeStorage(bytes, units, count);
    gLayer.storageTotal += amount;
    return amount;
}

std::uint32_t ServiceStorageTotal()
{
    return gLayer.storageTotal;
}

void ServiceSetSavePath(const char* path)
{
    // A longer path is cut to 259 characters and still terminated. Null is stored as an empty
    // path, so ServiceHasSavePath then answers 0.
    std::snprintf(gLayer.savePath, sizeof gLayer.savePath, "%s", path != nullptr ? path : "");
}

int ServiceHasSavePath()
{
    return gLayer.savePath[0] != '\0' ? 1 : 0;
}

const char* ServiceSavePath()
{
    return gLayer.savePath;
}

int ServiceAnyActive()
{
    for (std::uint32_t kind : kActiveOrder)
        if (Pool(kind)->inUse())
            return 1;
    return 0;
}

void ServiceClearContainerDesc(ServiceContainerDesc* desc)
{
    if (desc != nullptr)
        std::memset(desc, 0, sizeof *desc);
}

void ServiceClearFileDesc(ServiceFileDesc* desc)
{
    if (desc != nullptr)
        std::memset(desc, 0, sizeof *desc);
}

int ServiceCancel(ServiceHandle handle)
{
    switch (ServiceHandleKind(handle)) {
    case kServiceKindUnsupported:
    case kServiceKindContainerCallback:
    case kServiceKindFile:
    case kServiceKindContainerTask:
    case kServiceKindFileSet:
        return 1;
    case kServiceKindContainer:
        // No container request ever starts, so none is found.
        return Pool(kServiceKindContainer)->status(nullptr, handle) == kServiceUnknownHandle ? kServiceUnknownHandle
                                                                                            : 0;
    default:
        return kServiceUnknownHandle;
    }
}

std::int32_t ServiceGetStatus(std::uint32_t* out, ServiceHandle handle)
{
    const cServicePool* pool = Pool(ServiceHandleKind(handle));
    // For a kind without a pool, out is left unwritten.
    return pool != nullptr ? pool->status(out, handle) : kServiceUnknownHandle;
}

int ServiceRelease(ServiceHandle handle)
{
    const cServicePool* pool = Pool(ServiceHandleKind(handle));
    return pool != nullptr ? pool->release(handle) : kServiceUnknownHandle;
}
