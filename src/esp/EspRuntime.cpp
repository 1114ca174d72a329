#include "esp/EspRuntime.h"

#include "esp/EspInstance.h"
#include "esp/EspRoot.h"
#include "obj/EspLocks.h"
#include "esp/EspTypeTable.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapSlotCache.h"

#include <atomic>

namespace EspManager {

namespace {

// Room a block takes in the effect heap beyond its size: the block header
// and the alignment pad.
constexpr std::size_t kBlockOverhead = Hw::cHeapVariable::kHeaderSize + Hw::kObjectAlignment;

// The effect heap. The roots' blocks, made by the calls on the workers and
// freed by the reclaim, come from caches of the thread slots.
class cEffectHeap : public Hw::cHeapSlotCache {
public:
    std::size_t FreeWithCaches() const { return GetFree() + CachedBytes(); }
    // Whether the free room is at least the reserve (the caches counted only
    // when the heap's own room is short of it).
    bool AboveReserve() const { return GetFree() >= kHeapReserve || FreeWithCaches() >= kHeapReserve; }
};

struct cRuntime {
    cEffectHeap heap;
    EspCore list;
    std::atomic<std::uint32_t> serial{0};
};

cRuntime& R()
{
    static cRuntime runtime;
    return runtime;
}

std::size_t RoundUp(std::size_t n, std::size_t a)
{
    return (n + a - 1) & ~(a - 1);
}

} // namespace

std::size_t EffectHeapSize()
{
    const std::size_t perInstance = RoundUp(EspLargestInstanceSize(), Hw::kObjectAlignment) + kBlockOverhead;
    return RoundUp(kInstanceCapacity * perInstance + kHeapReserve, Hw::kPageAlignment);
}

int StartRuntime(Hw::cHeap* parent)
{
    if (parent == nullptr)
        parent = Hw::GetGameHeap(Hw::kHeapScene);
    if (parent == nullptr || parent->IsCreated() == 0 || R().heap.IsCreated())
        return 0;
    if (R().heap.Create(EffectHeapSize(), parent) == 0) {
        R().heap.Destroy(); // its lock, so that a later start can make it
        return 0;
    }
    R().heap.SetCachedSize(sizeof(EspRoot), Hw::kObjectAlignment);
    if (R().list.Init(kInstanceCapacity, parent) == 0) {
        R().heap.Destroy();
        return 0;
    }
    return 1;
}

void StopRuntime()
{
    EspCore& list = R().list;
    for (const EspInstanceList::Node* n = list.First(); n != nullptr && n != list.End(); n = n->next)
        n->instance->Kill();
    list.Reclaim();
    list.Term();
    if (R().heap.IsCreated())
        R().heap.Destroy();
}

Hw::cHeap* EffectHeap()
{
    return R().heap.IsCreated() ? &R().heap : nullptr;
}

std::size_t EffectHeapFree()
{
    return R().heap.IsCreated() ? R().heap.FreeWithCaches() : 0;
}

EspCore& Instances()
{
    return R().list;
}

EspInstance* AllocInstance(std::uint32_t typeId, int reserveAllowed)
{
    if (reserveAllowed == 0 && (!R().heap.IsCreated() || !R().heap.AboveReserve()))
        return nullptr;
    EspLockGuard guard(EspLocks::Pool());
    if (R().list.HasRoom() == 0)
        return nullptr;
    EspInstance* instance = EspCreateByType(EffectHeap(), typeId);
    if (instance == nullptr)
        return nullptr;
    instance->typeId = static_cast<std::uint16_t>(typeId);
    instance->serial = R().serial.fetch_add(1, std::memory_order_relaxed);
    instance->state.fetch_or(EspInstance::kAlive, std::memory_order_release);
    R().list.Insert(instance);
    return instance;
}

EspInstance* CreateInstance(std::uint32_t typeId, int reserveAllowed)
{
    // A full list refuses at the listing anyway; most refusals are found here.
    if (R().list.HasRoom() == 0 || (reserveAllowed == 0 && (!R().heap.IsCreated() || !R().heap.AboveReserve())))
        return nullptr;
    EspInstance* instance = EspCreateByType(EffectHeap(), typeId);
    if (instance != nullptr)
        instance->typeId = static_cast<std::uint16_t>(typeId);
    return instance;
}

int ListInstance(EspInstance* instance)
{
    {
        EspLockGuard guard(EspLocks::Pool());
        if (R().list.HasRoom() != 0) {
            instance->serial = R().serial.fetch_add(1, std::memory_order_relaxed);
            instance->state.fetch_or(EspInstance::kAlive, std::memory_order_release);
            R().list.Insert(instance);
            return 1;
        }
    }
    EspInstance::Destroy(instance);
    return 0;
}

int IsKnownEffectType(std::uint32_t typeId)
{
    return EspIsKnownType(typeId);
}

std::uint32_t NextSerial()
{
    return R().serial.load(std::memory_order_relaxed);
}

} // namespace EspManager
