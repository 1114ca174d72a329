#include "file/ArchiveRuntime.h"

#include "hw/debug/HwDebug.h"

namespace Hw {

namespace {

// Placeholder until the archive library is linked in: it never starts.
class cLibraryArchiveRuntime final : public cArchiveRuntime {
public:
    int Start(const cArchiveRuntimeSetup&) override
    {
        HwDebugPrint("FileSystem: no archive library in this build");
        return 0;
    }
    void End() override {}
    void RunServer() override {}
    CriFsBinderHn CreateBinder() override { return nullptr; }
    void DestroyBinder(CriFsBinderHn) override {}
    std::int64_t GetBindCpkWorkSize(const char*) override { return -1; }
    int BindCpk(CriFsBinderHn, const char*, void*, std::size_t, std::uint32_t*) override { return 0; }
    int GetBindStatus(std::uint32_t) override { return kBindFailed; }
    int FindFile(CriFsBinderHn, const char*, std::uint64_t*) override { return 0; }
    CriFsLoaderHn CreateLoader(int) override { return nullptr; }
    void DestroyLoader(CriFsLoaderHn) override {}
    int StartLoad(CriFsLoaderHn, CriFsBinderHn, const char*, std::uint32_t, void*) override { return 0; }
    int GetLoadStatus(CriFsLoaderHn) override { return kError; }
    void StopLoad(CriFsLoaderHn) override {}
    std::int64_t GetLoadedSize(CriFsLoaderHn) override { return 0; }
    bool IsPermanentFailure(CriFsLoaderHn) override { return true; }
};

} // namespace

cArchiveRuntime* GetLibraryArchiveRuntime()
{
    static cLibraryArchiveRuntime runtime;
    return &runtime;
}

} // namespace Hw
