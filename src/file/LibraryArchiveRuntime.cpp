/*
 * Puts the archive runtime interface on top of the CriFs library, turning its error codes and
 * out-parameters into the 1/0, null or -1 results the interface returns. Start sizes and allocates
 * the library's work memory and then initialises the library; binders, binds and loaders come
 * after that, and End closes the library before its memory goes. StartLoad only begins a load,
 * whose progress is then read through GetLoadStatus. One shared instance, handed out by
 * GetLibraryArchiveRuntime, owns the work memory.
 */
#include "file/ArchiveRuntime.h"

#include "file/archive/CriFs.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsDevice.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsLoader.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"

namespace Hw {

namespace {

constexpr std::size_t kLibraryAlignment = 4096;
constexpr std::size_t kWorkAlignment = 32;
// Counts the game gives the modules it does not use.
constexpr int kGroupLoaders = 2;
constexpr int kStdioHandles = 16;
constexpr int kInstallers = 0;

// The context is the heap Start gives to criFs_SetAllocator, so that heap must outlive the
// library's use. Even a small block gets 4096-byte alignment.
void* Allocate(void* context, std::uint32_t size)
{
    return static_cast<cHeap*>(context)->Alloc(size, kLibraryAlignment, kAllocNormal);
}

// Free takes the block alone, so the heap context is ignored.
void Deallocate(void*, void* memory)
{
    Free(memory);
}

// The game's file system on the archive library.
class cLibraryArchiveRuntime final : public cArchiveRuntime {
public:
    // The callbacks draw on setup.heap while the work block comes from setup.libraryHeap, so both
    // heaps have to stay alive until End. A failure returns 0 and gives back a block taken here.
    int Start(const cArchiveRuntimeSetup& setup) override
    {
        criFs_SetDataFolder(setup.dataPath);
        criFs_SetAllocator(Allocate, setup.heap);
        criFs_SetDeallocator(Deallocate, setup.heap);
        CriFsConfiguration config = criFs_DefaultConfiguration();
        config.thread_model = 0;
        // One setup count sets two limits: with setup.binders at 8, num_binders and max_binds both
        // become 8. Loaders and open files are tied the same way.
        config.num_binders = config.max_binds = setup.binders;
        config.num_loaders = config.max_files = setup.loaders;
        config.group_loader_count = kGroupLoaders;
        config.stdio_handle_count = kStdioHandles;
        config.installer_count = kInstallers;
        config.max_path = setup.maxPath;
        std::int32_t size = 0;
        // A negative size would turn huge in the cast to size_t below, so it is refused along with
        // zero.
        if (criFs_CalculateWorkSize(&config, &size) != 0 || size <= 0)
            return 0;
        work_ = setup.libraryHeap->Alloc(static_cast<std::size_t>(size), kWorkAlignment, kAllocNormal);
        if (work_ == nullptr) {
            HwDebugPrint("FileSystem: the library heap cannot hold %d bytes of library work", size);
            return 0;
        }
        if (criFs_Initialize(&config, work_, size) != 0) {
            Free(work_);
            work_ = nullptr;
            return 0;
        }
        return 1;
    }
    void End() override
    {
        // Finalise first: the library uses the work block until then.
        if (criFs_IsInitialized())
            criFs_FinalizeLibrary();
        Free(work_);
        work_ = nullptr;
    }
    void RunServer() override { criFs_RunServer(); }
    bool WaitIdle(int milliseconds) override { return criFsDevice_WaitIdle(milliseconds); }

    CriFsBinderHn CreateBinder() override
    {
        CriFsBinderHn binder = nullptr;
        return criFsBinder_Create(&binder) == 0 ? binder : nullptr;
    }
    void DestroyBinder(CriFsBinderHn binder) override { criFsBinder_Destroy(binder); }
    std::int64_t GetBindCpkWorkSize(const char* path) override
    {
        std::int32_t size = 0;
        return CriFsBinder_GetWorkSizeBindCpk(nullptr, path, &size) == 0 ? size : -1;
    }
    int BindCpk(CriFsBinderHn binder, const char* path, void* work, std::size_t workSize,
                std::uint32_t* outId) override
    {
        // The library takes a signed 32-bit size, in which 0x80000000 would arrive negative. outId
        // is written on success only.
        if (workSize > 0x7FFFFFFF)
            return 0;
        CriFsBinderId id = 0;
        if (criFsBinder_BindCpk(binder, nullptr, path, work, static_cast<std::int32_t>(workSize), &id) != 0)
            return 0;
        *outId = id;
        return 1;
    }
    int BindFile(CriFsBinderHn binder, const char* path, std::uint32_t* outId) override
    {
        CriFsBinderId id = 0;
        if (criFsBinder_BindFile(binder, nullptr, path, nullptr, 0, &id) != 0)
            return 0;
        *outId = id;
        return 1;
    }
    int GetBindStatus(std::uint32_t bindId) override
    {
        int status = kBindFailed;
        if (criFsBinder_GetStatus(bindId, &status) != 0)
            return kBindFailed;
        // Callers see three outcomes: binding, complete, or failed for whatever else the binder
        // reports.
        return status == kBinderBinding || status == kBinderComplete ? status : kBindFailed;
    }
    int FindFile(CriFsBinderHn binder, const char* path, std::uint64_t* outSize) override
    {
        CriFsBinderFileInfo info = {};
        int found = 0;
        // A negative size counts as not found, since the unsigned cast would turn -1 into
        // 0xFFFFFFFFFFFFFFFF.
        if (criFsBinder_Find(binder, path, &info, &found) != 0 || !found || info.extractSize < 0)
            return 0;
        *outSize = static_cast<std::uint64_t>(info.extractSize);
        return 1;
    }

    CriFsLoaderHn CreateLoader(int priority) override
    {
        CriFsLoaderHn loader = nullptr;
        if (criFsLoader_Create(&loader) != 0)
            return nullptr;
        criFsLoader_SetPriority(loader, priority);
        return loader;
    }
    void DestroyLoader(CriFsLoaderHn loader) override { criFsLoader_Destroy(loader); }
    // The same size is given as the read length and the buffer length, so buffer must hold that
    // many bytes and stay valid until the load ends. A 1 means started, not loaded.
    int StartLoad(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::uint32_t size,
                  void* buffer) override
    {
        return criFsLoader_Load(loader, binder, path, 0, size, buffer, size) == 0 ? 1 : 0;
    }
    int GetLoadStatus(CriFsLoaderHn loader) override
    {
        int status = kLoaderError;
        return criFsLoader_GetStatus(loader, &status) == 0 ? status : kError;
    }
    void StopLoad(CriFsLoaderHn loader) override { criFsLoader_Stop(loader); }
    std::int64_t GetLoadedSize(CriFsLoaderHn loader) override
    {
        std::int64_t size = 0;
        return criFsLoader_GetLoadSize(loader, &size) == 0 ? size : 0;
    }
    // The loader does not name its error kind; a load whose I/O all went
    // well failed on its data (checksum or decoding), which a retry repeats.
    bool IsPermanentFailure(CriFsLoaderHn loader) override
    {
        // Ask only about a load that has failed, because a successful one also reports io as 0.
        // The -1 start value keeps an unanswered query from looking like good I/O.
        int io = -1;
        return criFsLoader_GetIoError(loader, &io) == 0 && io == 0;
    }

private:
    void* work_ = nullptr;
};

} // namespace

// The instance is built on the first call and lives until the program ends; callers must not
// delete it.
cArchiveRuntime* GetLibraryArchiveRuntime()
{
    static cLibraryArchiveRuntime runtime;
    return &runtime;
}

} // namespace Hw
