// The service layer's frame step with nothing to do, and while a
// 70,992-byte save is being replaced on the save I/O thread: the step only
// polls the job's completion word, so it must cost about the same.

#include "platform/service/ServiceClient.h"
#include "save/ServiceFileRequest.h"
#include "save/ServiceLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::uint32_t kChapterBytes = 70992;

struct cBenchLayer {
    fs::path folder;
    cBenchLayer()
    {
        folder = fs::temp_directory_path() / ("zv_bench_save_" + std::to_string(getpid()));
        fs::create_directories(folder);
        ServiceSetSavePath((folder.string() + "/").c_str());
        Platform::ServiceStartup();
        ServiceStartup();
    }
    ~cBenchLayer()
    {
        ServiceShutdown();
        Platform::ServiceShutdown();
        ServiceSetSavePath("");
        fs::remove_all(folder);
    }
};

void BM_ServiceUpdateIdle(benchmark::State& state)
{
    cBenchLayer layer;
    for (auto _ : state)
        ServiceUpdate();
}
BENCHMARK(BM_ServiceUpdateIdle);

// Every step polls a write in flight; a finished write is released and the
// next one started outside the timing.
void BM_ServiceUpdateWriteInFlight(benchmark::State& state)
{
    cBenchLayer layer;
    std::vector<std::uint8_t> record(kChapterBytes, 0x5A);
    ServiceFileDesc desc{};
    std::snprintf(desc.name, sizeof desc.name, "data00");
    desc.data = record.data();
    desc.size = kChapterBytes;
    ServiceHandle handle = ServiceStartLocalFileWrite(&desc, 0, 0);
    std::int64_t writes = 0;
    for (auto _ : state) {
        ServiceUpdate();
        // The finish writes the descriptor's result (cleared by the start).
        if (desc.result != 0) {
            state.PauseTiming();
            ++writes;
            ServiceRelease(handle);
            handle = ServiceStartLocalFileWrite(&desc, 0, 0);
            state.ResumeTiming();
        }
    }
    while (ServiceGetStatus(nullptr, handle) == kServiceRunning)
        ServiceUpdate();
    ServiceRelease(handle);
    state.counters["writes"] = static_cast<double>(writes);
    state.counters["ok"] = desc.result == kServiceSuccess ? 1 : 0;
}
BENCHMARK(BM_ServiceUpdateWriteInFlight);

} // namespace
