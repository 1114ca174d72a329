/*
 * Forwards its calls to the library's archive runtime and holds back only the news that a load has
 * completed. StartLoad notes the time for its loader, GetLoadStatus answers "loading" until that
 * time is old enough, and WaitIdle first sleeps out the longest remainder. The notes sit in one
 * map without a lock, and ending, stopping or destroying a loader drops them.
 */
#pragma once
// A disk that takes wall-clock time for every read, for the runs that must
// play alike however long the reads take.

#include "file/ArchiveRuntime.h"
#include "platform/os/Clock.h"

#include <chrono>
#include <cstdint>
#include <thread>
#include <unordered_map>

// The library's runtime with a slow disk: a read is reported finished only
// once kReadMs have passed since it started, and the idle wait waits for
// that as well. Called on the game thread only.
class cSlowDiskRuntime final : public Hw::cArchiveRuntime {
public:
    static constexpr std::uint32_t kReadMs = 12;

    int Start(const Hw::cArchiveRuntimeSetup& setup) override { return inner_->Start(setup); }
    void End() override
    {
        started_.clear();
        inner_->End();
    }
    void RunServer() override { inner_->RunServer(); }
    bool WaitIdle(int milliseconds) override
    {
        const std::uint32_t now = Platform::GetMilliseconds();
        std::uint32_t longest = 0;
        // The age test comes first because the subtraction is unsigned and would wrap for a load
        // older than kReadMs. Loads started 5 and 10 ms ago have 7 and 2 ms left, so the sleep is
        // 7; with none pending it is 0.
        for (const auto& [loader, at] : started_)
            if (now - at < kReadMs && kReadMs - (now - at) > longest)
                longest = kReadMs - (now - at);
        std::this_thread::sleep_for(std::chrono::milliseconds(longest));
        return inner_->WaitIdle(milliseconds);
    }
    CriFsBinderHn CreateBinder() override { return inner_->CreateBinder(); }
    void DestroyBinder(CriFsBinderHn binder) override { inner_->DestroyBinder(binder); }
    std::int64_t GetBindCpkWorkSize(const char* path) override { return inner_->GetBindCpkWorkSize(path); }
    int BindCpk(CriFsBinderHn binder, const char* path, void* work, std::size_t workSize,
                std::uint32_t* outId) override
    {
        return inner_->BindCpk(binder, path, work, workSize, outId);
    }
    int BindFile(CriFsBinderHn binder, const char* path, std::uint32_t* outId) override
    {
        return inner_->BindFile(binder, path, outId);
    }
    int GetBindStatus(std::uint32_t bindId) override { return inner_->GetBindStatus(bindId); }
    int FindFile(CriFsBinderHn binder, const char* path, std::uint64_t* outSize) override
    {
        return inner_->FindFile(binder, path, outSize);
    }
    CriFsLoaderHn CreateLoader(int priority) override { return inner_->CreateLoader(priority); }
    void DestroyLoader(CriFsLoaderHn loader) override
    {
        // Dropped with the loader, so a later one given the same handle does not inherit its start
        // time.
        started_.erase(loader);
        inner_->DestroyLoader(loader);
    }
    int StartLoad(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::uint32_t size,
                  void* buffer) override
    {
        const int started = inner_->StartLoad(loader, binder, path, size, buffer);
        // A refused start gets no time, and a new load on the same loader overwrites the old one.
        if (started)
            started_[loader] = Platform::GetMilliseconds();
        return started;
    }
    int GetLoadStatus(CriFsLoaderHn loader) override
    {
        const int status = inner_->GetLoadStatus(loader);
        const auto at = started_.find(loader);
        // Only completion is delayed; other states pass straight through. A load the library
        // finishes after 3 ms reads as loading until 12 have passed, then its entry goes and later
        // polls get the library's answer directly.
        if (status == kComplete && at != started_.end()) {
            if (Platform::GetMilliseconds() - at->second < kReadMs)
                return kLoading;
            started_.erase(at);
        }
        return status;
    }
    void StopLoad(CriFsLoaderHn loader) override
    {
        started_.erase(loader);
        inner_->StopLoad(loader);
    }
    std::int64_t GetLoadedSize(CriFsLoaderHn loader) override { return inner_->GetLoadedSize(loader); }
    bool IsPermanentFailure(CriFsLoaderHn loader) override { return inner_->IsPermanentFailure(loader); }

private:
    // Borrowed from the library and not deleted here.
    Hw::cArchiveRuntime* inner_ = Hw::GetLibraryArchiveRuntime();
    std::unordered_map<CriFsLoaderHn, std::uint32_t> started_;
};
