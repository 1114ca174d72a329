#include "esp/EspRuntime.h"

#include "esp/EspInstance.h"
#include "esp/EspRoot.h"
#include "obj/EspLocks.h"
#include "esp/EspTypeTable.h"
#include "hw/memory/HwHeapLayout.h"
#include "hw/memory/HwHeapSlotCache.h"
#include "hw/os/HwOs.h"
#include "hw/thread/HwThreadSlot.h"
#include "obj/cObj.h"

#include <algorithm>
#include <atomic>
#include <mutex>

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

// A slot's instances wait for the splice; a slot with its list full lists
// at once. Places are taken from the list's room this many at a time.
constexpr int kWaitingPerSlot = 128;
constexpr int kPlacesTaken = 16;
constexpr int kCallSlots = EspCore::kWorkers;
static_assert(Hw::kThreadSlotMoveJob == 0 && kCallSlots <= Hw::kThreadSlotLowerJob);

struct cWaiting {
    EspInstance* instance;
    std::int64_t at;       // the clock at the listing
    std::uint32_t object;  // the serial of the object whose phase listed it, + 1 (0: none)
    std::uint32_t order;   // the slot's count of listings
    int slot;
};

// Whether a waits less than b: the splice's order.
bool Before(const cWaiting& a, const cWaiting& b)
{
    if (a.object != b.object)
        return b.object == 0 || (a.object != 0 && a.object < b.object);
    if (a.at != b.at)
        return a.at < b.at;
    return a.slot != b.slot ? a.slot < b.slot : a.order < b.order;
}

// Each field changed under the lock; `count` read without it too (the
// splice's look for work).
struct alignas(64) cCallSlot {
    std::mutex lock;
    int places = 0;
    std::atomic<int> count{0};
    std::uint32_t order = 0;
    cWaiting waiting[kWaitingPerSlot];
};

struct cRuntime {
    cEffectHeap heap;
    EspCore list;
    std::atomic<std::uint32_t> serial{0};
    cCallSlot slots[kCallSlots];
    cWaiting spliced[kCallSlots * kWaitingPerSlot];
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

// The calling thread's slot when its listings wait (an object phase on a
// "MoveJob" slot), else null.
cCallSlot* WaitingSlot()
{
    const int slot = Hw::GetThreadSlot();
    if (slot < 0 || slot >= kCallSlots || R().list.CurrentGeneration() != 0 || R().list.End() == nullptr)
        return nullptr;
    return &R().slots[slot];
}

// With the pool lock held: the places the slots hold unused back to the
// list's room; whether it has room now.
bool RoomTakingPlacesBack()
{
    cRuntime& r = R();
    if (r.list.HasRoom() != 0)
        return true;
    for (cCallSlot& s : r.slots) {
        const std::lock_guard<std::mutex> hold(s.lock);
        r.list.AddHeld(-s.places);
        s.places = 0;
    }
    return r.list.HasRoom() != 0;
}

// Whether the slot holds a place for a listing (taking a few under the
// pool lock when it holds none): false when the list is full.
bool HoldPlace(cCallSlot& slot)
{
    {
        const std::lock_guard<std::mutex> hold(slot.lock);
        if (slot.places > 0)
            return true;
    }
    cRuntime& r = R();
    // A list full of listed instances refuses without the locks.
    if (r.list.Count() >= r.list.Capacity())
        return false;
    EspLockGuard guard(EspLocks::Pool());
    if (!RoomTakingPlacesBack())
        return false;
    const int n = std::min(kPlacesTaken, r.list.Capacity() - r.list.Count() - r.list.Held());
    r.list.AddHeld(n);
    const std::lock_guard<std::mutex> hold(slot.lock);
    slot.places += n;
    return true;
}

// With the pool lock held and room in the list: the next serial and the
// instance listed (alive, unless killed while it waited).
void Enlist(EspInstance* instance)
{
    instance->serial = R().serial.fetch_add(1, std::memory_order_relaxed);
    R().list.Insert(instance);
}

void ListNow(EspInstance* instance)
{
    instance->state.fetch_or(EspInstance::kAlive, std::memory_order_release);
    Enlist(instance);
}

// Lists the instance on a place the slot holds (taking places when it
// holds none): it waits, or (the slot's list full) is listed at once.
// False when the list is full.
bool ListOnPlace(cCallSlot& slot, EspInstance* instance)
{
    const cObj* object = cObj::GetCurrentObject();
    const std::uint32_t objectKey = object != nullptr ? object->serial + 1 : 0;
    const std::int64_t at = Hw::GetTimeTicks();
    for (;;) {
        {
            const std::lock_guard<std::mutex> hold(slot.lock);
            const int n = slot.count.load(std::memory_order_relaxed);
            if (slot.places > 0 && n < kWaitingPerSlot) {
                --slot.places;
                instance->state.fetch_or(EspInstance::kAlive, std::memory_order_release);
                slot.waiting[n] = {instance, at, objectKey, slot.order++, static_cast<int>(&slot - R().slots)};
                slot.count.store(n + 1, std::memory_order_relaxed);
                return true;
            }
            if (slot.places > 0)
                break;
        }
        if (!HoldPlace(slot))
            return false;
    }
    // A refusal on another thread may have taken the place back meanwhile.
    EspLockGuard guard(EspLocks::Pool());
    bool placed = false;
    {
        const std::lock_guard<std::mutex> hold(slot.lock);
        if (slot.places > 0) {
            --slot.places;
            R().list.AddHeld(-1);
            placed = true;
        }
    }
    if (!placed && !RoomTakingPlacesBack())
        return false;
    ListNow(instance);
    return true;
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
    SpliceCalls();
    for (cCallSlot& s : R().slots) {
        const std::lock_guard<std::mutex> hold(s.lock);
        s.places = 0;
    }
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
    if (!RoomTakingPlacesBack())
        return nullptr;
    EspInstance* instance = EspCreateByType(EffectHeap(), typeId);
    if (instance == nullptr)
        return nullptr;
    instance->typeId = static_cast<std::uint16_t>(typeId);
    ListNow(instance);
    return instance;
}

EspInstance* CreateInstance(std::uint32_t typeId, int reserveAllowed)
{
    if (reserveAllowed == 0 && (!R().heap.IsCreated() || !R().heap.AboveReserve()))
        return nullptr;
    // A full list refuses at the listing anyway; most refusals are found
    // here (a waiting slot's by the place it holds for the listing).
    cCallSlot* slot = WaitingSlot();
    if (slot != nullptr ? !HoldPlace(*slot) : R().list.Count() >= R().list.Capacity())
        return nullptr;
    EspInstance* instance = EspCreateByType(EffectHeap(), typeId);
    if (instance != nullptr)
        instance->typeId = static_cast<std::uint16_t>(typeId);
    return instance;
}

int ListInstance(EspInstance* instance)
{
    if (cCallSlot* slot = WaitingSlot()) {
        if (ListOnPlace(*slot, instance))
            return 1;
    } else {
        EspLockGuard guard(EspLocks::Pool());
        if (RoomTakingPlacesBack()) {
            ListNow(instance);
            return 1;
        }
    }
    EspInstance::Destroy(instance);
    return 0;
}

void SpliceCalls()
{
    cRuntime& r = R();
    const auto waiting = [&r] {
        return std::any_of(std::begin(r.slots), std::end(r.slots),
                           [](const cCallSlot& s) { return s.count.load(std::memory_order_relaxed) != 0; });
    };
    if (!waiting())
        return;
    EspLockGuard guard(EspLocks::Pool());
    int n = 0;
    for (cCallSlot& s : r.slots) {
        const std::lock_guard<std::mutex> hold(s.lock);
        const int count = s.count.load(std::memory_order_relaxed);
        std::copy(s.waiting, s.waiting + count, r.spliced + n);
        n += count;
        s.count.store(0, std::memory_order_relaxed);
    }
    r.list.AddHeld(-n);
    std::sort(r.spliced, r.spliced + n, Before);
    for (int i = 0; i < n; ++i)
        Enlist(r.spliced[i].instance);
}

void ForEachWaiting(void (*visit)(EspInstance& instance, void* context), void* context)
{
    for (cCallSlot& s : R().slots) {
        const std::lock_guard<std::mutex> hold(s.lock);
        const int count = s.count.load(std::memory_order_relaxed);
        for (int i = 0; i < count; ++i)
            visit(*s.waiting[i].instance, context);
    }
}

int WaitingCount()
{
    int n = 0;
    for (const cCallSlot& s : R().slots)
        n += s.count.load(std::memory_order_relaxed);
    return n;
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
