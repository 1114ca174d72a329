#include "app/StartupHooks.h"

#include "hw/debug/HwDebug.h"

namespace StartupHooks {

// STAND-IN heaps: a heap is its budget; a child must fit in what is left of
// its parent. No memory is reserved: allocations come from malloc.
namespace {
struct cHeapBudget {
    const char* label;
    std::size_t size;
    std::size_t used;
    cHeapBudget* parent;
    bool live;
};
constexpr int kMaxHeaps = 256;
cHeapBudget gHeaps[kMaxHeaps];
int gHeapCount = 0;
} // namespace

void* CreateHeap(const char* label, eHeapKind, std::size_t size, void* parent)
{
    auto* p = static_cast<cHeapBudget*>(parent);
    if (p && size > p->size - p->used) {
        HwDebugPrint("[Heap] %s: 0x%zx bytes do not fit in its parent\n", label ? label : "", size);
        return nullptr;
    }
    cHeapBudget* h = nullptr;
    for (int i = 0; i < gHeapCount && !h; ++i)
        if (!gHeaps[i].live)
            h = &gHeaps[i];
    if (!h && gHeapCount < kMaxHeaps)
        h = &gHeaps[gHeapCount++];
    if (!h)
        return nullptr;
    *h = cHeapBudget{label, size, 0, p, true};
    if (p)
        p->used += size;
    return h;
}

void DestroyHeap(void* heap)
{
    auto* h = static_cast<cHeapBudget*>(heap);
    if (!h || !h->live)
        return;
    if (h->parent)
        h->parent->used -= h->size;
    h->live = false;
}

void SetHeapFallback(void*, void*) {}
void ClearHeapFlags(void*, std::uint32_t) {}
void SetDefaultHeap(void*) {}

// STAND-IN: the platform facade that keeps the game language is not built;
// the game task's record holds the code.
void SetGameLanguage(int) {}

// STAND-IN file registry: no entries.
int FileRegistryStartup(int)
{
    return 1;
}

void FileRegistryShutdown() {}

// STAND-IN files: no loose-file table and no archives; a missing archive
// counts as mounted.
int FileSystemStartup(const char*)
{
    return 1;
}

int MountArchive(const char*, int)
{
    return 1;
}

int MountArchives(const cArchiveMount* archives, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (!MountArchive(archives[i].name, archives[i].binderWorkSize))
            return 0;
    return 1;
}

void FileSystemShutdown() {}
void PumpFileSystem() {}
void LooseFileFlagReset() {}

// STAND-IN graphics device: nothing to draw into or present.
void* FrameGeometryBuffer(int)
{
    return nullptr;
}

int FrameGeometryBuffersCreate(int, std::size_t, std::size_t, std::size_t, void*)
{
    return 1;
}

void FrameGeometryBuffersDestroy() {}
void FrameGeometryBuffersFlip() {}
void FrameGeometryBuffersReset() {}
void ResetDeviceStreams() {}
void PresentFrame() {}

} // namespace StartupHooks
