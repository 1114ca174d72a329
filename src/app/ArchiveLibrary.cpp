/*
 * Brings the CRI file system library up on memory from one heap, pumps it, and takes it down
 * again. Start-up sizes a work block from a fixed configuration, allocates it and hands it to the
 * library. The block's pointer also marks the library as started, so start-up and shut-down must
 * keep it in step with the library's state.
 */
#include "app/ArchiveLibrary.h"

#include "file/archive/CriFs.h"
#include "file/archive/CriFsIo.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"

namespace {

constexpr std::size_t kWorkAlignment = 32;
constexpr std::size_t kAllocatorAlignment = 4096;
constexpr std::int32_t kMaxPath = 256;

void* gWork = nullptr;

void* AllocateFromHeap(void* heap, std::uint32_t size)
{
    return static_cast<Hw::cHeap*>(heap)->Alloc(size, kAllocatorAlignment, Hw::kAllocNormal);
}

void FreeToHeap(void*, void* memory)
{
    Hw::Free(memory);
}

CriFsConfiguration GameConfiguration()
{
    CriFsConfiguration c = criFs_DefaultConfiguration();
    c.thread_model = 0;
    c.num_binders = kArchiveBindCount + 1;
    c.max_binds = kArchiveBindCount + 1;
    c.num_loaders = kFileLoaderCount;
    c.max_files = kFileLoaderCount;
    c.group_loader_count = 2;
    c.stdio_handle_count = 16;
    c.installer_count = 0;
    c.max_path = kMaxPath;
    return c;
}

} // namespace

int ArchiveLibraryStartup(const char* dataPath, Hw::cHeap* heap)
{
    // A second start without a shut-down between is refused; it would overwrite the pointer to the
    // block in use.
    if (heap == nullptr || gWork != nullptr) {
        HwDebugPrint("[ArchiveLibrary] no heap, or started already\n");
        return 0;
    }
    criFs_SetDataFolder(dataPath);
    const CriFsConfiguration config = GameConfiguration();
    std::int32_t workSize = 0;
    if (criFs_CalculateWorkSize(&config, &workSize) != 0)
        return 0;
    gWork = heap->Alloc(static_cast<std::size_t>(workSize), kWorkAlignment, Hw::kAllocNormal);
    if (gWork == nullptr) {
        HwDebugPrint("[ArchiveLibrary] no memory for the library's %d bytes\n", workSize);
        return 0;
    }
    criFs_SetAllocator(AllocateFromHeap, heap);
    criFs_SetDeallocator(FreeToHeap, nullptr);
    // Takes the same configuration the size was calculated from. On failure the block is freed and
    // the pointer cleared, so a later start passes the check above.
    if (criFs_Initialize(&config, gWork, workSize) != 0) {
        Hw::Free(gWork);
        gWork = nullptr;
        return 0;
    }
    return 1;
}

void ArchiveLibraryServer()
{
    criFs_RunServer();
}

void ArchiveLibraryShutdown()
{
    // Finalize comes before the free because the library was initialized on that block.
    if (criFs_IsInitialized())
        criFs_FinalizeLibrary();
    if (gWork != nullptr) {
        Hw::Free(gWork);
        gWork = nullptr;
    }
}
