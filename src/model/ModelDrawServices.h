#pragma once
// What model draw submission asks of the layers around it: the calling
// worker's one-time heap (installed by the application), the drawer of its
// items and the scene's switches and look-ups (installed by the scene code).
// A service not installed reads as "none": no heap, nothing drawn, no
// environment, switches off.

#include "hw/memory/HwHeapOneTime.h"

#include <cstddef>
#include <cstdint>

struct cModelDrawItem;

namespace ModelDrawServices {

using HeapSource = Hw::cHeapOneTime* (*)();
using ItemDrawer = void (*)(const cModelDrawItem& item);
using EnvironmentLookup = std::int32_t (*)(const float* position);
using Switch = int (*)();
using GroupQuery = int (*)(int group);

struct cSceneServices {
    EnvironmentLookup environmentIndexAt = nullptr;
    Switch noCull = nullptr;
    Switch camera3PassOff = nullptr;
    // Nonzero while cube-map capture group g (0..3) is active.
    GroupQuery cubeCaptureActive = nullptr;
};

void SetWorkerHeapSource(HeapSource source);
void SetItemDrawer(ItemDrawer drawer);
void SetSceneServices(const cSceneServices& services);

Hw::cHeapOneTime* WorkerHeap();
// `bytes` from the calling worker's one-time heap, 16-byte aligned; null
// without a heap or when it is full.
void* FrameAlloc(std::size_t bytes);
template <typename T>
T* FrameAllocArray(std::size_t count)
{
    return static_cast<T*>(FrameAlloc(sizeof(T) * count));
}
void DrawItem(const cModelDrawItem& item);
std::int32_t EnvironmentIndexAt(const float* position);
int NoCull();
int Camera3PassOff();
int CubeCaptureActive(int group);

} // namespace ModelDrawServices
