#pragma once
// What the game's file system needs of the archive library, in one narrow
// interface: start and end, the server step, binder handles and archive
// binds, and loaders. The library-backed implementation is the default; a
// test can install a scripted one to drive failures the disk cannot show.

#include <cstddef>
#include <cstdint>

struct CriFsBinderObj;
struct CriFsLoaderObj;
using CriFsBinderHn = CriFsBinderObj*;
using CriFsLoaderHn = CriFsLoaderObj*;

namespace Hw {

class cHeap;

struct cArchiveRuntimeSetup {
    cHeap* heap;        // library allocations (alignment 4096)
    cHeap* libraryHeap; // the library's work area
    const char* dataPath;   // folder the library's plain paths are relative to
    int binders;            // handles and binds
    int loaders;            // loaders and open files
    int maxPath;
};

class cArchiveRuntime {
public:
    enum eLoadStatus { kStop = 0, kLoading = 1, kComplete = 2, kError = 3 };
    enum eBindStatus { kBinding = 1, kBound = 2, kBindFailed = 6 };

    virtual ~cArchiveRuntime() = default;

    virtual int Start(const cArchiveRuntimeSetup& setup) = 0;
    virtual void End() = 0;
    virtual void RunServer() = 0;
    // Waits until the library has run every read it was given (reads in
    // step with the frames); false when one is still running after
    // `milliseconds`.
    virtual bool WaitIdle(int milliseconds)
    {
        (void)milliseconds;
        return true;
    }

    virtual CriFsBinderHn CreateBinder() = 0;
    virtual void DestroyBinder(CriFsBinderHn binder) = 0;
    // Work bytes for binding the archive at path (relative to the data path); -1 on failure.
    virtual std::int64_t GetBindCpkWorkSize(const char* path) = 0;
    virtual int BindCpk(CriFsBinderHn binder, const char* path, void* work, std::size_t workSize,
                        std::uint32_t* outId) = 0;
    // Binds one file (relative to the data path) into the binder: 1 and its
    // bind id, or 0.
    virtual int BindFile(CriFsBinderHn binder, const char* path, std::uint32_t* outId) = 0;
    // eBindStatus, or kBindFailed when the query fails.
    virtual int GetBindStatus(std::uint32_t bindId) = 0;
    // 1 and the extracted size when the binder holds path.
    virtual int FindFile(CriFsBinderHn binder, const char* path, std::uint64_t* outSize) = 0;

    virtual CriFsLoaderHn CreateLoader(int priority) = 0;
    virtual void DestroyLoader(CriFsLoaderHn loader) = 0;
    // Starts reading the whole file; a null binder reads a plain path.
    virtual int StartLoad(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::uint32_t size,
                          void* buffer) = 0;
    virtual int GetLoadStatus(CriFsLoaderHn loader) = 0;
    virtual void StopLoad(CriFsLoaderHn loader) = 0;
    virtual std::int64_t GetLoadedSize(CriFsLoaderHn loader) = 0;
    // After kError: true when retrying cannot help (missing file, checksum
    // mismatch, decode error).
    virtual bool IsPermanentFailure(CriFsLoaderHn loader) = 0;
};

// The library-backed runtime.
cArchiveRuntime* GetLibraryArchiveRuntime();

} // namespace Hw
