#pragma once
// An archive runtime for tests of the file API's state machines: loose loads
// read the file from the data folder, archives are tables the test fills in,
// every load takes a set number of status polls, and the test can script
// failures per path.

#include "file/ArchiveRuntime.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test {

class cScriptedArchiveRuntime final : public Hw::cArchiveRuntime {
public:
    struct cFailure {
        int count;      // loads of the path that fail
        bool permanent; // what the failure is classified as
    };

    std::map<std::string, std::map<std::string, std::string>> archives; // archive path -> entries
    std::map<std::string, cFailure> failures;                          // by the path handed to StartLoad
    std::map<std::string, std::string> shortEntries;                   // path -> bytes actually delivered
    int pollsPerLoad = 2;
    // Each loose file read once and its bytes kept for every later load of
    // it: for a data folder nothing writes to once loads begin (a fuzz
    // target's world loads the same packs for every input).
    bool keepLooseBytes = false;
    int loaderLimit = 1000;
    int loadsStarted = 0;
    int stops = 0;
    std::vector<std::string> loadedPaths;
    std::string dataPath;
    int liveLoaders = 0;
    int liveBinders = 0;
    bool started = false;

    int Start(const Hw::cArchiveRuntimeSetup& setup) override
    {
        dataPath = setup.dataPath;
        started = true;
        return 1;
    }
    void End() override { started = false; }
    void RunServer() override {}

    CriFsBinderHn CreateBinder() override
    {
        binders_.push_back(std::make_unique<cBinder>());
        ++liveBinders;
        return reinterpret_cast<CriFsBinderHn>(binders_.back().get());
    }
    void DestroyBinder(CriFsBinderHn binder) override
    {
        if (binder != nullptr) {
            Of(binder)->entries = nullptr;
            --liveBinders;
        }
    }
    std::int64_t GetBindCpkWorkSize(const char*) override { return 1064; }
    int BindCpk(CriFsBinderHn binder, const char* path, void*, std::size_t, std::uint32_t* outId) override
    {
        auto it = archives.find(path);
        if (it == archives.end())
            return 0;
        Of(binder)->entries = &it->second;
        *outId = static_cast<std::uint32_t>(binders_.size());
        return 1;
    }
    // Single files bind at once and are never found through their binder.
    int BindFile(CriFsBinderHn, const char*, std::uint32_t* outId) override
    {
        *outId = static_cast<std::uint32_t>(binders_.size());
        return 1;
    }
    int GetBindStatus(std::uint32_t) override { return kBound; }
    int FindFile(CriFsBinderHn binder, const char* path, std::uint64_t* outSize) override
    {
        const cBinder* b = Of(binder);
        if (b == nullptr || b->entries == nullptr)
            return 0;
        auto it = b->entries->find(path);
        if (it == b->entries->end())
            return 0;
        *outSize = it->second.size();
        return 1;
    }

    CriFsLoaderHn CreateLoader(int priority) override
    {
        if (liveLoaders >= loaderLimit)
            return nullptr;
        loaders_.push_back(std::make_unique<cLoader>());
        loaders_.back()->priority = priority;
        ++liveLoaders;
        return reinterpret_cast<CriFsLoaderHn>(loaders_.back().get());
    }
    void DestroyLoader(CriFsLoaderHn loader) override
    {
        Of(loader)->destroyed = true;
        --liveLoaders;
    }
    int StartLoad(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::uint32_t size,
                  void* buffer) override
    {
        cLoader* l = Of(loader);
        ++loadsStarted;
        loadedPaths.push_back(path);
        l->status = kLoading;
        l->polls = pollsPerLoad;
        l->buffer = buffer;
        l->size = size;
        l->failed = false;
        auto f = failures.find(path);
        if (f != failures.end() && f->second.count > 0) {
            --f->second.count;
            l->failed = true;
            l->permanent = f->second.permanent;
            return 1;
        }
        auto s = shortEntries.find(path);
        if (s != shortEntries.end()) {
            l->data = std::make_shared<const std::string>(s->second);
        } else if (binder != nullptr) {
            const cBinder* b = Of(binder);
            auto it = b->entries->find(path);
            if (it == b->entries->end())
                return 0;
            l->data = std::make_shared<const std::string>(it->second);
        } else {
            l->data = LooseBytes(path);
            if (l->data == nullptr)
                return 0;
        }
        return 1;
    }
    int GetLoadStatus(CriFsLoaderHn loader) override
    {
        cLoader* l = Of(loader);
        if (l->status == kLoading && --l->polls <= 0) {
            if (l->failed) {
                l->status = kError;
            } else {
                std::memcpy(l->buffer, l->data->data(), std::min<std::size_t>(l->data->size(), l->size));
                l->status = kComplete;
            }
        }
        return l->status;
    }
    void StopLoad(CriFsLoaderHn loader) override
    {
        ++stops;
        Of(loader)->status = kStop;
    }
    std::int64_t GetLoadedSize(CriFsLoaderHn loader) override
    {
        const cLoader* l = Of(loader);
        return l->data != nullptr ? static_cast<std::int64_t>(l->data->size()) : 0;
    }
    bool IsPermanentFailure(CriFsLoaderHn loader) override { return Of(loader)->permanent; }

    int PriorityOfLast() const { return loaders_.empty() ? -99 : loaders_.back()->priority; }

    // Frees the destroyed loaders (with the bytes they delivered) and the
    // paths loaded so far: a long run, a fuzz target's inputs one after
    // another, keeps nothing per load.
    void Trim()
    {
        std::erase_if(loaders_, [](const std::unique_ptr<cLoader>& l) { return l->destroyed; });
        loadedPaths.clear();
        loadedPaths.shrink_to_fit();
    }

private:
    struct cBinder {
        const std::map<std::string, std::string>* entries = nullptr;
    };
    struct cLoader {
        int status = kStop;
        int polls = 0;
        int priority = 0;
        void* buffer = nullptr;
        std::uint32_t size = 0;
        std::shared_ptr<const std::string> data;
        bool failed = false;
        bool permanent = false;
        bool destroyed = false;
    };
    static cBinder* Of(CriFsBinderHn h) { return reinterpret_cast<cBinder*>(h); }
    // The loose file's bytes (kept ones when keepLooseBytes), or null when
    // it cannot be read.
    std::shared_ptr<const std::string> LooseBytes(const char* path)
    {
        if (keepLooseBytes) {
            auto kept = keptLoose_.find(path);
            if (kept != keptLoose_.end())
                return kept->second;
        }
        // One sized read: byte by byte, a pack's load was a good part of a
        // fuzz input's time.
        std::ifstream in(dataPath + path, std::ios::binary | std::ios::ate);
        if (!in)
            return nullptr;
        const std::streamoff bytes = in.tellg();
        std::string data(bytes > 0 ? static_cast<std::size_t>(bytes) : 0, '\0');
        in.seekg(0);
        if (bytes > 0 && !in.read(data.data(), bytes))
            return nullptr;
        auto shared = std::make_shared<const std::string>(std::move(data));
        if (keepLooseBytes)
            keptLoose_.emplace(path, shared);
        return shared;
    }

    static cLoader* Of(CriFsLoaderHn h) { return reinterpret_cast<cLoader*>(h); }

    std::vector<std::unique_ptr<cBinder>> binders_;
    std::vector<std::unique_ptr<cLoader>> loaders_;
    std::map<std::string, std::shared_ptr<const std::string>> keptLoose_;
};

} // namespace test
