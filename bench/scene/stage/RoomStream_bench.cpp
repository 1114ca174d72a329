// A room from "wanted" to "started": a 20 MiB room pack on disk, read warm
// by the file manager into a room load slot's heap and taken through the
// slot's create, ready and start (the room hooks give the scene side's
// per-room managers its area map and scene flag areas), beside one raw
// pread of the same file. Goal: at most 1.5x the raw read.

#include "file/FileManager.h"
#include "file/FileRegistry.h"
#include "file/FileSystem.h"
#include "fixtures/DataDirBuilder.h"
#include "fixtures/RoomPackWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "obj/RoomContext.h"
#include "scene/RoomLoadSlot.h"
#include "scene/SceneFlagStore.h"
#include "scene/StageRoomState.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace {

constexpr int kRoom = 0x101;
constexpr std::size_t kPackSize = 20u << 20;
constexpr std::size_t kSlotSize = 24u << 20;
constexpr int kFrameLimit = 20000000;

fixtures::Bytes BigPack()
{
    fixtures::RoomPackSpec spec;
    spec.room = kRoom;
    const D3DXVECTOR2 box[4] = {{-20, -20}, {20, -20}, {20, 20}, {-20, 20}};
    spec.others = {
        fixtures::RoomMember(kRoom, "rma", fixtures::BuildRma({{kRoom, 0, fixtures::TriggerPrism(box, -10, 10)}})),
        fixtures::RoomMember(kRoom, "sca",
                             fixtures::BuildSca({{0x20, 1, 0, fixtures::TriggerCylinder(D3DXVECTOR3(0, 0, 0), 4, -10, 10)}})),
    };
    fixtures::Bytes pack = fixtures::BuildRoomPack(spec);
    // The rest of the room: one large member.
    spec.others.push_back(fixtures::RoomMember(kRoom, "bin", fixtures::Bytes(kPackSize - pack.size() - 4096, 0x5a)));
    return fixtures::BuildRoomPack(spec);
}

void StartRoom(const cRoomContext& room)
{
    StageRoomState::LoadAreaMap(room);
    SceneFlagStore::LoadRoom(room);
}

void ReleaseRoom(const cRoomContext& room)
{
    StageRoomState::ReleaseAreaMap(room.roomId);
    SceneFlagStore::ReleaseRoom(room.roomId);
}

struct cStreamWorld {
    fixtures::WorkingDirectoryGuard cwd;
    fixtures::DataDirBuilder dir;
    Hw::cHeapSystem heap;
    std::size_t packSize = 0;
    bool ready = false;
    cStreamWorld()
    {
        const fixtures::Bytes pack = BigPack();
        packSize = pack.size();
        if (!dir.AddFile("st1/r101.dat", pack) || heap.Create(64u << 20) != 1)
            return;
        Hw::SetArchiveRuntime(nullptr);
        if (ThreadStartup(kHwThreadCount) != 1 ||Hw::SetDataPath(dir.Root().c_str()) != 1 || Hw::FileSystemStartup(&heap) != 1 ||
            FileRegistry::Create(FileRegistry::kStartupEntries) != 1 || FileManager::Startup(8) != 1)
            return;
        FileManager::cHooks hooks = {};
        hooks.pumpFileSystem = Hw::FileSystemServer;
        FileManager::SetHooks(hooks);
        SceneFlagStore::Init(&heap);
        StageRoomState::ResetAreaMaps();
        cRoomSlotServices services;
        services.purgeCount = [] { return 0u; };
        services.objectsRunning = [] { return 0; };
        services.create = [](const cRoomContext&) {};
        services.ready = [](const cRoomContext&) { return 1; };
        services.readied = [](const cRoomContext&) {};
        services.start = StartRoom;
        services.release = ReleaseRoom;
        services.letGo = [](const cRoomContext&) { return 1; };
        services.drop = [](const cRoomContext&) {};
        RoomLoadSlot::SetServices(&services);
        ready = true;
    }
    ~cStreamWorld()
    {
        RoomLoadSlot::SetServices(nullptr);
        SceneFlagStore::ReleaseAll();
        StageRoomState::ResetAreaMaps();
        FileManager::Shutdown();
        FileManager::ResetHooks();
        FileRegistry::Destroy();
        Hw::FileSystemShutdown();
        ThreadShutdown();
        heap.Destroy();
    }
    static void Frame(RoomLoadSlot& slot)
    {
        Hw::FileSystemServer();
        FileManager::Update();
        slot.Update();
    }
};

void BM_RoomWantedToStarted20MiB(benchmark::State& state)
{
    cStreamWorld world;
    RoomLoadSlot slot;
    if (!world.ready || slot.Create(kSlotSize, &world.heap) != 1) {
        state.SkipWithError("no file system or slot");
        return;
    }
    double frameSum = 0;
    for (auto _ : state) {
        if (slot.Request(kRoom) != 1) {
            state.SkipWithError("the slot took no room");
            break;
        }
        int frames = 0;
        // The pumps leave the reader threads the processor between them.
        while (slot.GetState() != RoomLoadSlot::kStarted && ++frames < kFrameLimit) {
            cStreamWorld::Frame(slot);
            std::this_thread::yield();
        }
        state.PauseTiming();
        frameSum += frames;
        if (slot.GetState() != RoomLoadSlot::kStarted || slot.GetPack().GetSize(0) == 0) {
            state.SkipWithError("the room did not start");
            break;
        }
        slot.SetFlag(RoomLoadSlot::kReleaseRequested, 1);
        for (frames = 0; slot.GetState() != RoomLoadSlot::kFree && frames < kFrameLimit; ++frames)
            cStreamWorld::Frame(slot);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(world.packSize));
    // Frames (file-system pumps) from the request to the start.
    state.counters["frames"] = benchmark::Counter(frameSum, benchmark::Counter::kAvgIterations);
    slot.Destroy();
}
BENCHMARK(BM_RoomWantedToStarted20MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same file read whole by one pread into a buffer of its size.
void BM_RawPread20MiB(benchmark::State& state)
{
    cStreamWorld world;
    const int fd = ::open(world.dir.PathOf("st1/r101.dat").c_str(), O_RDONLY);
    if (fd < 0) {
        state.SkipWithError("no file");
        return;
    }
    std::vector<std::uint8_t> buffer(world.packSize);
    for (auto _ : state) {
        const ssize_t n = ::pread(fd, buffer.data(), buffer.size(), 0);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    ::close(fd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(world.packSize));
}
BENCHMARK(BM_RawPread20MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same read into pages handed back to the system before each run, as a
// room heap's freed file buffer is: what the first touch of the pages costs.
void BM_RawPreadFreshPages20MiB(benchmark::State& state)
{
    cStreamWorld world;
    const int fd = ::open(world.dir.PathOf("st1/r101.dat").c_str(), O_RDONLY);
    void* buffer = ::mmap(nullptr, world.packSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (fd < 0 || buffer == MAP_FAILED) {
        state.SkipWithError("no file or memory");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        ::madvise(buffer, world.packSize, MADV_DONTNEED);
        state.ResumeTiming();
        const ssize_t n = ::pread(fd, buffer, world.packSize, 0);
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    ::munmap(buffer, world.packSize);
    ::close(fd);
}
BENCHMARK(BM_RawPreadFreshPages20MiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
