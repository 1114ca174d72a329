#pragma once
// What model draw submission asks of the layers around it: the calling
// worker's one-time heap (installed by the application), the drawer of its
// items and the scene's switches and look-ups (installed by the scene code)
// and the cameras (installed by the camera code). A service not installed
// reads as "none": no heap, nothing drawn, no environment, switches off, no
// camera.

#include "hw/memory/HwHeapOneTime.h"

#include <cstddef>
#include <cstdint>

class cDrawCamera;
struct cModelDrawItem;

namespace ModelDrawServices {

using HeapSource = Hw::cHeapOneTime* (*)();
using ItemDrawer = void (*)(const cModelDrawItem& item);
using EnvironmentLookup = std::int32_t (*)(const float* position);
using Switch = int (*)();
using GroupQuery = int (*)(int group);
// Nonzero while the area table is active; then *index is the environment
// index of the running cut-scene's own maps (the area look-up (0xFFFF, 0)).
using EventEnvironmentLookup = int (*)(std::int32_t* index);

struct cSceneServices {
    EnvironmentLookup environmentIndexAt = nullptr;
    Switch noCull = nullptr;
    Switch camera3PassOff = nullptr;
    // Nonzero while cube-map capture group g (0..3) is active.
    GroupQuery cubeCaptureActive = nullptr;
    EventEnvironmentLookup eventEnvironment = nullptr;
};

// Camera n (0 main, 3 the shadow light's, 6 the mirror, 7-18 cube faces)
// and the current one.
struct cCameraServices {
    const cDrawCamera* (*camera)(int n) = nullptr;
    const cDrawCamera* (*current)() = nullptr;
};

void SetWorkerHeapSource(HeapSource source);
void SetItemDrawer(ItemDrawer drawer);
void SetSceneServices(const cSceneServices& services);
void SetCameraServices(const cCameraServices& services);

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
int EventEnvironmentIndex(std::int32_t* index);
int NoCull();
int Camera3PassOff();
int CubeCaptureActive(int group);
const cDrawCamera* Camera(int n);
const cDrawCamera* CurrentCamera();

} // namespace ModelDrawServices
