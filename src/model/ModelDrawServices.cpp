/*
 * Gives the model drawing code its outside services through function pointers that other units
 * install. Each setter stores with release and each query loads with acquire, so a worker that
 * sees a pointer also sees what was written before it was installed. A query whose service is not
 * installed answers with a fixed value (null, 0 or -1) or does nothing.
 */
#include "model/ModelDrawServices.h"

#include <atomic>

namespace ModelDrawServices {
namespace {

// Installed at start-up, read by every worker.
std::atomic<HeapSource> gHeapSource{nullptr};
std::atomic<ItemDrawer> gDrawer{nullptr};
std::atomic<EnvironmentLookup> gEnvironment{nullptr};
std::atomic<Switch> gNoCull{nullptr};
std::atomic<Switch> gCamera3Off{nullptr};
std::atomic<GroupQuery> gCubeActive{nullptr};
std::atomic<EventEnvironmentLookup> gEventEnvironment{nullptr};
std::atomic<const cDrawCamera* (*)(int)> gCamera{nullptr};
std::atomic<const cDrawCamera* (*)()> gCurrentCamera{nullptr};

constexpr std::size_t kAlignment = 16;

int Ask(const std::atomic<Switch>& s)
{
    // One load into a local: the pointer tested is the pointer called, even if a setter runs in
    // between.
    const Switch f = s.load(std::memory_order_acquire);
    return f != nullptr ? f() : 0;
}

} // namespace

void SetWorkerHeapSource(HeapSource source)
{
    gHeapSource.store(source, std::memory_order_release);
}

void SetItemDrawer(ItemDrawer drawer)
{
    gDrawer.store(drawer, std::memory_order_release);
}

void SetSceneServices(const cSceneServices& services)
{
    // Five separate stores, not one exchange: a query running meanwhile may meet new and old
    // services side by side. A null member removes its service.
    gEnvironment.store(services.environmentIndexAt, std::memory_order_release);
    gNoCull.store(services.noCull, std::memory_order_release);
    gCamera3Off.store(services.camera3PassOff, std::memory_order_release);
    gCubeActive.store(services.cubeCaptureActive, std::memory_order_release);
    gEventEnvironment.store(services.eventEnvironment, std::memory_order_release);
}

void SetCameraServices(const cCameraServices& services)
{
    gCamera.store(services.camera, std::memory_order_release);
    gCurrentCamera.store(services.current, std::memory_order_release);
}

Hw::cHeapOneTime* WorkerHeap()
{
    const HeapSource f = gHeapSource.load(std::memory_order_acquire);
    return f != nullptr ? f() : nullptr;
}

void* FrameAlloc(std::size_t bytes)
{
    Hw::cHeapOneTime* heap = WorkerHeap();
    // Callers have to handle null: no source installed, no heap from it, or a heap that is not
    // created.
    if (heap == nullptr || heap->IsCreated() == 0)
        return nullptr;
    return heap->Alloc(bytes != 0 ? bytes : 1, kAlignment, Hw::kAllocNormal);
}

void DrawItem(const cModelDrawItem& item)
{
    if (const ItemDrawer f = gDrawer.load(std::memory_order_acquire))
        f(item);
}

std::int32_t EnvironmentIndexAt(const float* position)
{
    const EnvironmentLookup f = gEnvironment.load(std::memory_order_acquire);
    return f != nullptr ? f(position) : -1;
}

int EventEnvironmentIndex(std::int32_t* index)
{
    const EventEnvironmentLookup f = gEventEnvironment.load(std::memory_order_acquire);
    // Without a lookup or a place for the result, 0 is returned and *index is left as it was.
    return f != nullptr && index != nullptr ? f(index) : 0;
}

int NoCull()
{
    return Ask(gNoCull);
}

int Camera3PassOff()
{
    return Ask(gCamera3Off);
}

int CubeCaptureActive(int group)
{
    const GroupQuery f = gCubeActive.load(std::memory_order_acquire);
    return f != nullptr ? f(group) : 0;
}

const cDrawCamera* Camera(int n)
{
    const auto f = gCamera.load(std::memory_order_acquire);
    return f != nullptr ? f(n) : nullptr;
}

const cDrawCamera* CurrentCamera()
{
    const auto f = gCurrentCamera.load(std::memory_order_acquire);
    return f != nullptr ? f() : nullptr;
}

} // namespace ModelDrawServices
