// The record checksum over a chapter record beside a copy of the same
// bytes (the goal: at most twice the copy's time), and the 30-slot
// enumeration of the save front (read, checked and sorted into the slots,
// through the save I/O thread) beside a bare loop reading the same 30 files
// (the goal: at least half its rate).

#include "fixtures/SaveRecordWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/service/ServiceClient.h"
#include "save/ChapterData.h"
#include "save/SaveFront.h"
#include "save/SaveOperations.h"
#include "save/SaveRecord.h"
#include "save/SaveSequencer.h"
#include "save/ServiceLayer.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Measures two pairs: a checksum against a memcpy of an equally built record, and the full slot
// enumeration against plain reads of the same files. The first pair reports bytes per second and
// the second slots per second, so each pair compares directly. cSlotFolder writes the slot files
// for the second pair and removes them afterwards. Records, folders and services are set up before
// the timed loops.
void BM_SaveRecordChecksum(benchmark::State& state)
{
    fixtures::SaveRecordSpec spec;
    fixtures::Bytes record = fixtures::BuildSaveRecord(spec);
    std::uint8_t header[kSaveHeaderSize] = {};
    for (auto _ : state) {
        SaveRecordChecksum(header, record.data(), record.size());
        benchmark::DoNotOptimize(header);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(record.size()));
}
BENCHMARK(BM_SaveRecordChecksum);

// The target buffer is allocated before the loop, so only the copy is timed. ClobberMemory makes
// the compiler treat the copied bytes as read, so it can't drop the repeated, identical copies.
void BM_SaveRecordCopy(benchmark::State& state)
{
    fixtures::SaveRecordSpec spec;
    fixtures::Bytes record = fixtures::BuildSaveRecord(spec);
    std::vector<std::uint8_t> copy(record.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), record.data(), record.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(record.size()));
}
BENCHMARK(BM_SaveRecordCopy);

// A save folder holding 30 valid chapter slots.
struct cSlotFolder {
    fs::path folder;
    cSlotFolder()
    {
        // The process id keeps two runs at the same time from sharing, and then deleting, one
        // folder.
        folder = fs::temp_directory_path() / ("zv_bench_slots_" + std::to_string(getpid()));
        fs::create_directories(folder);
        for (int i = 0; i < ChapterData::kSlots; ++i) {
            fixtures::SaveRecordSpec spec;
            // A different seed for each slot.
            spec.seed = static_cast<std::uint8_t>(i);
            const fixtures::Bytes record = fixtures::BuildSaveRecord(spec);
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before anything reads it.
            std::ofstream(Path(i), std::ios::binary)
                .write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
        }
    }
    ~cSlotFolder() { fs::remove_all(folder); }
    std::string Path(int i) const
    {
        char name[16];
        // Two digits, zero-padded: slot 7 is "data07".
        std::snprintf(name, sizeof name, "data%02d", i);
        return (folder / name).string();
    }
};

// Start-up order matters here: the default heap and save path are set before the services start,
// and the slot data is allocated last. The teardown frees the slot data, stops the services in
// reverse order and puts the previous default heap back before the local heap goes out of scope.
void BM_EnumerateChapterSlots(benchmark::State& state)
{
    cSlotFolder slots;
    Hw::cHeapSystem heap;
    heap.Create(8u << 20);
    Hw::cHeap* previous = Hw::GetDefaultHeap();
    Hw::SetDefaultHeap(&heap);
    // The path is given with a closing slash, which folder.string() doesn't have.
    ServiceSetSavePath((slots.folder.string() + "/").c_str());
    Platform::ServiceStartup();
    ServiceStartup();
    SaveFront::Init();
    SaveSequencer::Init();
    ChapterData::Allocate(&heap);
    int valid = 0;
    for (auto _ : state) {
        RequestEnumerateChapters(0);
        // The request only starts the work; this loop steps the save front until it is idle, so
        // one iteration covers a whole enumeration, waiting included.
        while (!IsSaveIdle())
            SaveFrameStep();
        // Restarted on each pass, so the counter shows the last enumeration's valid slots and not
        // a running total.
        valid = 0;
        for (int i = 0; i < ChapterData::kSlots; ++i)
            valid += ChapterData::GetSlotStatus(i) == ChapterData::kSlotValid ? 1 : 0;
    }
    state.counters["valid"] = valid;
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ChapterData::kSlots);
    ChapterData::Free();
    ServiceShutdown();
    Platform::ServiceShutdown();
    ServiceSetSavePath("");
    Hw::SetDefaultHeap(previous);
}
// Wall-clock time, since the main thread's CPU time would leave out work done on the I/O thread.
BENCHMARK(BM_EnumerateChapterSlots)->UseRealTime();

// Opens, reads once and closes each file, with no checking or sorting. It reuses one record-sized
// buffer and runs on wall-clock time like the enumeration, so the two rates compare.
void BM_ReadThirtySlotFiles(benchmark::State& state)
{
    cSlotFolder slots;
    std::vector<std::uint8_t> buffer(kChapterRecordSize);
    for (auto _ : state) {
        for (int i = 0; i < ChapterData::kSlots; ++i) {
            const int fd = open(slots.Path(i).c_str(), O_RDONLY);
            const ssize_t n = read(fd, buffer.data(), buffer.size());
            close(fd);
            benchmark::DoNotOptimize(n);
        }
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * ChapterData::kSlots);
}
BENCHMARK(BM_ReadThirtySlotFiles)->UseRealTime();

} // namespace
