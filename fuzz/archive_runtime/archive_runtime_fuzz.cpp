// Archive runtime: the input is bound as an in-memory archive through the
// binder and every entry is loaded through a loader, by path (asking its size
// first, as the game does) and by id. The library starts once, with the
// single-threaded model: each input only binds, loads and unbinds, and the
// server is stepped here, so no thread, sleep or heap set-up runs per input.

#include "Inside.h"
#include "file/archive/CpkAnalyzer.h"
#include "file/archive/CriFs.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsLoader.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kUnthreadedModel = 1;
constexpr std::uint32_t kMaxEntries = 64;
// Entries larger than this are only looked up. Every load goes into one
// buffer made at start: a fresh zeroed buffer per entry cost more than the
// library's own work.
constexpr std::int64_t kMaxLoad = 1 << 18;
// Server calls a bind or a load of an in-memory archive may take; more is a hang.
constexpr int kMaxServerCalls = 4096;
constexpr std::size_t kMemoryPathSize = 64;
constexpr const char* kMissing = "missing.bin";

CriFsBinderHn gBinder = nullptr;
CriFsLoaderHn gLoader = nullptr;
std::vector<std::uint8_t> gBindWork;
std::vector<std::uint8_t> gBuffer;

template <class Busy>
void Serve(Busy busy)
{
    for (int i = 0; busy(); ++i) {
        if (i == kMaxServerCalls)
            std::abort();
        criFs_ExecuteServer();
    }
}

int BindStatus(CriFsBinderId id)
{
    int status = kBinderError;
    Serve([&] { return criFsBinder_GetStatus(id, &status) == 0 && status == kBinderBinding; });
    return status;
}

int LoadStatus()
{
    int status = kLoaderError;
    Serve([&] { return criFsLoader_GetStatus(gLoader, &status) == 0 && status == kLoaderLoading; });
    return status;
}

// A finished load of a stored entry holds exactly the archive's bytes where
// the binder placed it. A compressed one holds what its stream decodes to,
// which the caller compares with the entry's size: never more than that.
void CheckLoaded(const std::uint8_t* data, std::size_t size, const CriFsBinderFileInfo& info)
{
    std::int64_t loaded = -1;
    criFsLoader_GetLoadSize(gLoader, &loaded);
    if (loaded < 0 || loaded > info.extractSize)
        std::abort();
    if (info.readSize != info.extractSize)
        return;
    if (loaded != info.extractSize)
        std::abort();
    fuzzcheck::Inside(data, size, data + info.offset, static_cast<std::uint64_t>(info.readSize));
    if (loaded > 0 && std::memcmp(gBuffer.data(), data + info.offset, static_cast<std::size_t>(loaded)) != 0)
        std::abort();
}

void LoadByPath(const std::uint8_t* data, std::size_t size, const std::string& path)
{
    CriFsBinderFileInfo info{};
    int found = 0;
    if (criFsBinder_Find(gBinder, path.c_str(), &info, &found) != 0 || !found || info.extractSize < 0 ||
        info.extractSize > kMaxLoad)
        return;
    std::int64_t probed = -1;
    if (criFsBinder_GetFileSize(gBinder, path.c_str(), &probed) != 0 || probed != info.extractSize)
        std::abort();
    if (criFsLoader_Load(gLoader, gBinder, path.c_str(), 0, info.extractSize, gBuffer.data(), info.extractSize) != 0)
        return;
    if (LoadStatus() == kLoaderComplete)
        CheckLoaded(data, size, info);
}

void LoadById(const std::uint8_t* data, std::size_t size, std::uint32_t id)
{
    CriFsBinderFileInfo info{};
    int found = 0;
    if (criFsBinder_FindById(gBinder, static_cast<std::int32_t>(id), &info, &found) != 0 || !found ||
        info.extractSize < 0 || info.extractSize > kMaxLoad)
        return;
    if (criFsLoader_LoadById(gLoader, gBinder, static_cast<std::int32_t>(id), 0, info.extractSize, gBuffer.data(),
                             info.extractSize) != 0)
        return;
    if (LoadStatus() == kLoaderComplete)
        CheckLoaded(data, size, info);
}

// Names and ids of the entries, read from the image by the analyzer.
void ListEntries(const std::uint8_t* data, std::size_t size, std::vector<std::string>* paths,
                 std::vector<std::uint32_t>* ids)
{
    CpkAnalyzer a;
    if (!a.AnalyzeImage(data, size))
        return;
    const std::uint32_t count = a.FileCount() < kMaxEntries ? a.FileCount() : kMaxEntries;
    for (std::uint32_t i = 0; i < count; ++i) {
        CpkFileInfo info{};
        if (!a.FindByIndex(i, &info))
            continue;
        const std::string name = info.name ? info.name : "";
        paths->push_back(info.directory && *info.directory ? std::string(info.directory) + "/" + name : name);
        ids->push_back(info.id);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Only the memory device is used; plain names resolve below a folder
    // that does not exist.
    criFs_SetDataFolder("/nonexistent-fuzz-data");
    CriFsConfiguration c = criFs_DefaultConfiguration();
    c.thread_model = kUnthreadedModel;
    std::int32_t workSize = 0;
    if (criFs_Initialize(&c, nullptr, 0) != 0 || criFsBinder_Create(&gBinder) != 0 ||
        criFsLoader_Create(&gLoader) != 0 || CriFsBinder_GetWorkSizeBindCpk(nullptr, "x.cpk", &workSize) != 0)
        std::abort();
    gBindWork.resize(static_cast<std::size_t>(workSize));
    gBuffer.resize(static_cast<std::size_t>(kMaxLoad));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char path[kMemoryPathSize];
    if (!criFs_IssueMemoryPath(data, size, path, sizeof(path)))
        std::abort();
    CriFsBinderId id = 0;
    if (criFsBinder_BindCpk(gBinder, nullptr, path, gBindWork.data(), static_cast<std::int32_t>(gBindWork.size()),
                            &id) == 0) {
        if (BindStatus(id) == kBinderComplete) {
            std::vector<std::string> paths;
            std::vector<std::uint32_t> ids;
            ListEntries(data, size, &paths, &ids);
            for (const std::string& p : paths)
                LoadByPath(data, size, p);
            for (std::uint32_t entry : ids)
                LoadById(data, size, entry);
            // A name the binder lacks is probed as a plain file, which is missing.
            CriFsBinderFileInfo info{};
            int found = 0;
            std::int64_t probed = 0;
            if (criFsBinder_Find(gBinder, kMissing, &info, &found) == 0 && !found &&
                (criFsBinder_GetFileSize(gBinder, kMissing, &probed) != -1 || probed != -1))
                std::abort();
        }
        criFsBinder_Unbind(id);
    }
    criFs_RevokeMemoryPath(data);
    if (criFsIo_OpenCount() != 0)
        std::abort();
    return 0;
}
