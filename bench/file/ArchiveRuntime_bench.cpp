// The archive library against the system: a 64 MiB entry through the loader
// beside raw pread of the same bytes, and a binder miss across 13 binds.

#include "file/archive/CriFs.h"
#include "file/archive/CriFsBinder.h"
#include "file/archive/CriFsIo.h"
#include "file/archive/CriFsLoader.h"
#include "fixtures/CpkWriter.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>

using namespace fixtures;

namespace {

// Both whole-entry rows size their buffer and byte count from this, 67,108,864 bytes, so their
// byte rates can be compared directly.
constexpr std::size_t kBigEntry = 64u << 20;
// The small archives are s0.cpk to s12.cpk, and archive i holds the single file dir<i>/file.bin.
constexpr int kBinds = 13;

struct cBigArchive {
    std::string folder;
    // Byte offset of the entry's data inside big.cpk, taken from the built image; the raw row adds
    // it to each pread offset so that it reads the same bytes as the loader.
    std::uint64_t position = 0;
};

void Write(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Written once per run; removed at exit.
const cBigArchive& BigArchive()
{
    // The lambda runs on the first call and its result is kept, so later calls hand back the same
    // folder without writing the archives again.
    static const cBigArchive archive = [] {
        cBigArchive a;
        // mkdtemp replaces the X's in place, so the template has to be a writable array and not a
        // pointer to a string literal.
        char pattern[] = "/tmp/zv_arcbench_XXXXXX";
        a.folder = mkdtemp(pattern) ? pattern : "/tmp";
        CpkEntry e{"data", "big.bin", 1, Bytes(kBigEntry), false, ""};
        // The shifted term makes neighbouring 4 KiB blocks differ, since i * 31 alone repeats
        // every 256 bytes. Byte 0 is 0, while byte 4096 is the low byte of 126976 + 1, which is 1.
        for (std::size_t i = 0; i < kBigEntry; ++i)
            e.data[i] = static_cast<std::uint8_t>(i * 31 + (i >> 12));
        const CpkImage image = BuildCpk({e});
        a.position = image.entries[0].position;
        Write(a.folder + "/big.cpk", image.bytes);
        for (int i = 0; i < kBinds; ++i) {
            CpkEntry small{"dir" + std::to_string(i), "file.bin", 1, Bytes(64, 7), false, ""};
            Write(a.folder + "/s" + std::to_string(i) + ".cpk", BuildCpk({small}).bytes);
        }
        // The callback captures nothing and asks for the archive when it runs. Calling
        // BigArchive() directly at this point would re-enter the static's own initialisation.
        benchsupport::AtEnd([] { std::filesystem::remove_all(BigArchive().folder); });
        return a;
    }();
    return archive;
}

// Ties the library's lifetime to a benchmark's scope, so an early return after SkipWithError still
// finalizes it. The data folder is set before initialisation and cleared after finalization.
// Callers must check ok before they use the library.
struct cLibraryScope {
    explicit cLibraryScope(const std::string& folder)
    {
        criFs_SetDataFolder(folder.c_str());
        const CriFsConfiguration c = criFs_DefaultConfiguration();
        ok = criFs_Initialize(&c, nullptr, 0) == 0;
    }
    ~cLibraryScope()
    {
        criFs_FinalizeLibrary();
        criFs_SetDataFolder(nullptr);
    }
    bool ok;
};

// Polls a bind until it leaves the binding state, yielding between polls and giving up after
// 100,000 tries. A bind that ends in another state and one that is still pending at the limit both
// return false.
bool WaitBind(CriFsBinderId id)
{
    // Starts as binding so that the loop makes its first status query.
    int status = kBinderBinding;
    for (int i = 0; i < 100000 && status == kBinderBinding; ++i) {
        criFsBinder_GetStatus(id, &status);
        std::this_thread::yield();
    }
    return status == kBinderComplete;
}

void BM_LoaderWholeEntry64MiB(benchmark::State& state)
{
    const cBigArchive& a = BigArchive();
    cLibraryScope library(a.folder);
    CriFsBinderHn binder = nullptr;
    CriFsBinderId id = 0;
    CriFsLoaderHn loader = nullptr;
    // The order matters here: BindCpk fills id before WaitBind polls it, and the loader is created
    // only once the bind is complete. The first failure stops the chain.
    if (!library.ok || criFsBinder_Create(&binder) != 0 ||
        criFsBinder_BindCpk(binder, nullptr, "big.cpk", nullptr, 0, &id) != 0 || !WaitBind(id) ||
        criFsLoader_Create(&loader) != 0) {
        state.SkipWithError("library start failed");
        return;
    }
    Bytes buffer(kBigEntry);
    const auto n = static_cast<std::int64_t>(kBigEntry);
    for (auto _ : state) {
        criFsLoader_Load(loader, binder, "data/big.bin", 0, n, buffer.data(), n);
        // Preset to loading, so a GetStatus call that fails without writing it ends the wait with
        // a value that the check below reports as a failed load.
        int status = kLoaderLoading;
        // Polled the way the game's pump does, without spinning against the device thread.
        while (criFsLoader_GetStatus(loader, &status) == 0 && status == kLoaderLoading)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        if (status != kLoaderComplete)
            state.SkipWithError("load failed");
        benchmark::DoNotOptimize(buffer.data());
    }
    // Iterations times the entry size, as in the raw row, so both report throughput in the same
    // terms.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * n);
    // Destroyed by hand at the end of the body, which puts it ahead of the library scope's
    // destructor and its finalization.
    criFsLoader_Destroy(loader);
}
// Wall time is used because this thread sleeps while the load runs, and its CPU time would leave
// most of the wait out.
BENCHMARK(BM_LoaderWholeEntry64MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_RawPreadWholeEntry64MiB(benchmark::State& state)
{
    const cBigArchive& a = BigArchive();
    const int fd = ::open((a.folder + "/big.cpk").c_str(), O_RDONLY);
    Bytes buffer(kBigEntry);
    for (auto _ : state) {
        std::size_t done = 0;
        // pread may return fewer bytes than asked for, so each pass resumes at done. If the first
        // call returned 16 MiB, the second would ask for the remaining 48 MiB at position + 16
        // MiB.
        while (done < kBigEntry) {
            const ssize_t r = ::pread(fd, buffer.data() + done, kBigEntry - done,
                                      static_cast<off_t>(a.position + done));
            if (r <= 0)
                break;
            done += static_cast<std::size_t>(r);
        }
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(kBigEntry));
    ::close(fd);
}
BENCHMARK(BM_RawPreadWholeEntry64MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_BinderMissAcross13Binds(benchmark::State& state)
{
    const cBigArchive& a = BigArchive();
    cLibraryScope library(a.folder);
    CriFsBinderHn binder = nullptr;
    if (!library.ok || criFsBinder_Create(&binder) != 0) {
        state.SkipWithError("library start failed");
        return;
    }
    // Each bind is waited for before the next begins, so all 13 are complete when timing starts.
    for (int i = 0; i < kBinds; ++i) {
        CriFsBinderId id = 0;
        char path[32];
        std::snprintf(path, sizeof(path), "s%d.cpk", i);
        if (criFsBinder_BindCpk(binder, nullptr, path, nullptr, 0, &id) != 0 || !WaitBind(id)) {
            state.SkipWithError("bind failed");
            return;
        }
    }
    CriFsBinderFileInfo info{};
    int found = 0;
    for (auto _ : state) {
        // The folder dir5 does exist, in s5.cpk, but its one file is file.bin. The path therefore
        // misses on the file name and not on the folder.
        criFsBinder_Find(binder, "dir5/missing.bin", &info, &found);
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_BinderMissAcross13Binds);

} // namespace
