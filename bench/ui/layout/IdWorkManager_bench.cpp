// The layout frame: one node's frame step (visibility, update, frame
// advance with its timing; position, scale and alpha keys under a parent)
// beside a flat loop that builds the same matrices and corners; KickUpdate
// of 2,000 objects in 40 groups on five "MoveJob" workers and the two scene
// halves beside the same steps on one thread, the same split on threads of
// the bench's own, and the kick of five idle workers; CreateGroup of a
// 256-node scene into a list of 2,000 objects beside a copy of its records.

#include "fixtures/IddWriter.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/math/HwMatrix.h"
#include "hw/os/HwOs.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/JobManager.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/LayoutBenchWorld.h"
#include "ui/layout/cIdWorkBase.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

using namespace fixtures;
namespace M = IdWorkManager;

constexpr int kGroupScene = 10;
constexpr int kBigScene = 20;
constexpr int kSmallScene = 30;
constexpr int kSmallObjects = 10;
constexpr int kGroups = 40;
constexpr int kGroupObjects = 50;
constexpr int kBigNodes = 256;
constexpr std::uint16_t kPattern = 1;

// A keyed child: position along a two-point path, scale and alpha keys.
IddNode KeyedChild(int index, int parent)
{
    IddNode n;
    n.number = static_cast<std::uint32_t>(index + 1);
    n.order = index;
    n.self = static_cast<std::int16_t>(index);
    n.parent = static_cast<std::int16_t>(parent);
    IddPatternBlockSpec a{kPattern};
    n.blocks[Idd::kBlockA] = a.Image();
    IddPositionBlockSpec c;
    c.base = {static_cast<float>(index), 10.0f, 0.0f, 0.0f};
    c.flags = Idd::kTrackKeysOn | Idd::kTrackLinear | Idd::kTrackLoop | IdPositionBlock::kPathLinear;
    c.points = {{-100.0f, 0.0f, 0.0f, 0.0f}, {100.0f, 0.0f, 0.0f, 0.0f}};
    c.keys = {{0.0f, 0}, {1.0f, 60}};
    n.blocks[Idd::kBlockC] = c.Image();
    IddScaleBlockSpec d;
    d.flags |= Idd::kTrackKeysOn | Idd::kTrackLoop;
    d.keys = {{0.5f, 0}, {1.0f, 60}};
    n.blocks[Idd::kBlockD] = d.Image();
    IddColorBlockSpec f;
    f.alphaFlags = Idd::kTrackKeysOn | Idd::kTrackLinear | Idd::kTrackLoop;
    f.alphaKeys = {{0.0f, 0}, {255.0f, 60}};
    n.blocks[Idd::kBlockF] = f.Image();
    IddRotationBlockSpec e;
    e.base = {0.0f, 0.0f, 15.0f};
    n.blocks[Idd::kBlockE] = e.Image();
    return n;
}

// A root with n - 1 keyed children (siblings in order).
IddScene KeyedScene(std::uint32_t id, int n)
{
    IddScene s{id, {}, {}};
    IddNode root;
    root.number = 1;
    root.firstChild = n > 1 ? 1 : -1;
    s.nodes.push_back(root);
    for (int i = 1; i < n; ++i) {
        IddNode c = KeyedChild(i, 0);
        c.prev = static_cast<std::int16_t>(i > 1 ? i - 1 : -1);
        c.next = static_cast<std::int16_t>(i < n - 1 ? i + 1 : -1);
        s.nodes.push_back(c);
    }
    return s;
}

// The graphics layer on the reference backend, the cache with one layout
// (a bank, pattern 1, the two scenes) and the object manager.
struct cLayoutFrame : cLayoutBenchWorld {
    bool ok = false;

    explicit cLayoutFrame(JobManager* moveJob)
    {
        IddSpec spec;
        spec.textureBank = IddTestBank({{4, 4}});
        spec.patterns = {{kPattern, {{0, 0}}}};
        spec.scenes = {KeyedScene(kGroupScene, kGroupObjects), KeyedScene(kBigScene, kBigNodes),
                       KeyedScene(kSmallScene, kSmallObjects)};
        if (!Register(kIdKindSubScreen, 1, std::move(spec)))
            return;
        M::SetWorkers(moveJob);
        ok = M::Startup(&heap) == 1;
    }
    ~cLayoutFrame()
    {
        M::Shutdown();
        M::SetWorkers(nullptr);
    }
    static int Build(int* h, int scene, int priority)
    {
        return M::CreateGroup(h, 0, M::kListObjects, 72, kIdKindSubScreen, 1, scene, priority, 0xFFFFFFFFu, 0);
    }
};

struct cThreads {
    JobManager moveJob;
    JobManager sceneLowerJob;
    bool ok;
    cThreads()
    {
        ok = ThreadStartup(kHwThreadCount) == 1 && moveJob.Startup(5, nullptr, 0, nullptr, "MoveJob") == 1 &&
             sceneLowerJob.Startup(2, nullptr, 0, nullptr, "SceneLowerJob") == 1;
    }
    ~cThreads()
    {
        moveJob.Shutdown();
        sceneLowerJob.Shutdown();
        ThreadShutdown();
    }
};

// ---- one node's frame step

void BM_NodeFrameStep(benchmark::State& state)
{
    cLayoutFrame frame(nullptr);
    int h = -1;
    if (!frame.ok || cLayoutFrame::Build(&h, kGroupScene, 0) == 0) {
        state.SkipWithError("no layout frame");
        return;
    }
    M::PlayGroup(h, cIdWorkBase::kPlay);
    M::KickUpdate(M::kListObjects);
    cIdWorkBase* w = M::FindObject(h, 2);
    for (auto _ : state) {
        M::StepObject(w);
        benchmark::DoNotOptimize(w->corners[3]);
    }
}
BENCHMARK(BM_NodeFrameStep);

// The floor: the matrices of a child (translation, the parent's product,
// rotation z, y, x, scaling) and its four corners from plain floats.
void BM_FlatMatrixAndCorners(benchmark::State& state)
{
    D3DXMATRIX parent;
    D3DXMatrixTranslation(&parent, 640.0f, 360.0f, -5000.0f);
    float t = 0.0f;
    for (auto _ : state) {
        t += 0.01f;
        D3DXMATRIX world, r, s, local;
        D3DXMatrixTranslation(&world, 10.0f + t, 20.0f, 0.0f);
        D3DXMatrixMultiply(&world, &world, &parent);
        MatrixRotationEuler(&r, D3DXVECTOR3(0.0f, 0.0f, 0.26f + t), EULER_ZYX);
        D3DXMatrixMultiply(&world, &r, &world);
        D3DXMatrixScaling(&s, 50.0f + t, -50.0f, 1.0f);
        D3DXMatrixMultiply(&local, &s, &world);
        D3DXVECTOR4 corners[4];
        const float c[4][2] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
        for (int i = 0; i < 4; ++i)
            corners[i] = D3DXVECTOR4(c[i][0] * local._11 + c[i][1] * local._21 + local._41,
                                     c[i][0] * local._12 + c[i][1] * local._22 + local._42,
                                     c[i][0] * local._13 + c[i][1] * local._23 + local._43, 1.0f);
        benchmark::DoNotOptimize(corners);
    }
}
BENCHMARK(BM_FlatMatrixAndCorners);

// ---- the frame over 2,000 objects

// 40 groups of 50 objects (or 10), playing.
bool BuildGroups(std::vector<int>* groups, int scene = kGroupScene)
{
    for (int g = 0; g < kGroups; ++g) {
        int h = -1;
        if (cLayoutFrame::Build(&h, scene, g % 4) == 0)
            return false;
        M::PlayGroup(h, cIdWorkBase::kPlay);
        groups->push_back(h);
    }
    return true;
}

int LargestArray()
{
    int largest = 0;
    for (int w = 0; w < 5; ++w)
        largest = std::max(largest, M::GetUpdateCount(w));
    return largest;
}

// Arg 0: 1 on five workers, 0 on this thread; arg 1: 1 for groups of 10
// objects (400 in all).
void BM_KickUpdate2000(benchmark::State& state)
{
    cThreads threads;
    cLayoutFrame frame(state.range(0) != 0 ? &threads.moveJob : nullptr);
    std::vector<int> groups;
    if (!threads.ok || !frame.ok || !BuildGroups(&groups, state.range(1) != 0 ? kSmallScene : kGroupScene)) {
        state.SkipWithError("no layout frame");
        return;
    }
    GameFlags::Store(2, 0x10000);
    for (auto _ : state)
        M::KickUpdate(M::kListObjects);
    state.counters["largest_array"] = LargestArray();
    state.counters["objects"] = static_cast<double>(kGroups * kGroupObjects);
    GameFlags::Store(2, 0);
}
BENCHMARK(BM_KickUpdate2000)->Args({0, 0})->Args({1, 0})->Args({0, 1})->Args({1, 1})->UseRealTime();

// Arg 1: the two halves on "SceneLowerJob"; 0: both on this thread.
void BM_Halves2000(benchmark::State& state)
{
    cThreads threads;
    cLayoutFrame frame(nullptr);
    std::vector<int> groups;
    if (!threads.ok || !frame.ok || !BuildGroups(&groups)) {
        state.SkipWithError("no layout frame");
        return;
    }
    M::SplitHalves(M::kListObjects);
    for (auto _ : state) {
        M::KickHalves(state.range(0) != 0 ? &threads.sceneLowerJob : nullptr);
        M::JoinKickedHalves(state.range(0) != 0 ? &threads.sceneLowerJob : nullptr);
    }
    state.counters["largest_half"] = std::max(M::GetUpdateCount(0), M::GetUpdateCount(1));
}
BENCHMARK(BM_Halves2000)->Arg(0)->Arg(1)->UseRealTime();

// The floor of both: the same split (group handle mod the thread count)
// stepped by that many threads of the bench's own, which spin between
// rounds (no job queue, no wake), this thread one of them. Arg 0: threads;
// arg 1: 1 for groups of 10 objects. Against the same split on one thread
// it shows what the machine gives to parallel steps at all.
void BM_StepSplitOnOwnThreads(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool small = state.range(1) != 0;
    cLayoutFrame frame(nullptr);
    std::vector<int> groups;
    if (!frame.ok || !BuildGroups(&groups, small ? kSmallScene : kGroupScene)) {
        state.SkipWithError("no layout frame");
        return;
    }
    std::vector<std::vector<cIdWorkBase*>> parts(static_cast<std::size_t>(n));
    for (int h : groups)
        for (int node = 1; node <= (small ? kSmallObjects : kGroupObjects); ++node)
            if (cIdWorkBase* o = M::FindObject(h, node))
                parts[static_cast<std::size_t>(h % n)].push_back(o);
    const auto step = [&parts](int w) {
        float now = GetElapsedMs();
        for (cIdWorkBase* o : parts[static_cast<std::size_t>(w)])
            now = M::StepObjectFrom(o, now);
    };
    std::atomic<int> round{0};
    std::atomic<int> finished{0};
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    for (int w = 1; w < n; ++w)
        threads.emplace_back([&, w] {
            int seen = 0;
            for (;;) {
                while (round.load(std::memory_order_acquire) == seen) {
                }
                seen = round.load(std::memory_order_relaxed);
                if (stop.load())
                    return;
                step(w);
                finished.fetch_add(1, std::memory_order_release);
            }
        });
    for (auto _ : state) {
        finished.store(0, std::memory_order_relaxed);
        round.fetch_add(1, std::memory_order_release);
        step(0);
        while (finished.load(std::memory_order_acquire) < n - 1) {
        }
    }
    stop.store(true);
    round.fetch_add(1, std::memory_order_release);
    for (std::thread& t : threads)
        t.join();
    std::size_t largest = 0;
    for (const std::vector<cIdWorkBase*>& p : parts)
        largest = std::max(largest, p.size());
    state.counters["largest_part"] = static_cast<double>(largest);
}
BENCHMARK(BM_StepSplitOnOwnThreads)->Args({1, 0})->Args({5, 0})->Args({2, 0})->Args({1, 1})->Args({5, 1})->UseRealTime();

// ---- building a group

void BM_CreateGroup256Into2000(benchmark::State& state)
{
    cLayoutFrame frame(nullptr);
    std::vector<int> groups;
    if (!frame.ok || !BuildGroups(&groups)) {
        state.SkipWithError("no layout frame");
        return;
    }
    for (auto _ : state) {
        int h = -1;
        if (cLayoutFrame::Build(&h, kBigScene, 2) == 0) {
            state.SkipWithError("not built");
            return;
        }
        state.PauseTiming();
        M::ReleaseGroup(&h);
        M::PurgeDead(M::kListObjects);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateGroup256Into2000);

// The floor: the scene's 256 records copied.
void BM_CopyRecords256(benchmark::State& state)
{
    std::vector<IdNodeRecord> from(kBigNodes), to(kBigNodes);
    for (IdNodeRecord& r : from)
        r.Clear();
    for (auto _ : state) {
        std::memcpy(static_cast<void*>(to.data()), from.data(), sizeof(IdNodeRecord) * kBigNodes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyRecords256);

// The kick alone: five workers with nothing to do, kicked again at once or
// after a pause of the argument's microseconds (the workers have gone to
// sleep: the kick waits for them to wake).
void BM_KickFiveIdle(benchmark::State& state)
{
    cThreads threads;
    if (!threads.ok) {
        state.SkipWithError("no threads");
        return;
    }
    threads.moveJob.SetFetch(nullptr, nullptr, -1);
    threads.moveJob.SetProcess([](void*, void*) {}, nullptr, -1);
    for (auto _ : state) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(state.range(0));
        while (std::chrono::steady_clock::now() < until) {
        }
        threads.moveJob.Kick(5, 0);
    }
}
BENCHMARK(BM_KickFiveIdle)->Arg(0)->Arg(20)->Arg(200)->UseRealTime();
} // namespace

