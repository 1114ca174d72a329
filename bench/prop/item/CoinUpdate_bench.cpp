// Coins over the battle room's floor. One falling coin's Update (its fall
// step with the landing segment probe) against the same probe alone through
// ColQueryThreadSegment (goal: at most 1.5x), and 60 falling coins on the
// "MoveJob" queue of five workers against the same coins one after another
// (goal: the queue's run at most 1.3x the serial run's fifth).
//
// The object list wakes one more worker for each 50 us of the last run's
// work (cObjList::WorkersForWork): one frame of 60 coins, two microseconds,
// runs on one thread in the game, and five workers wake for 200 us or more.
// So each run here is kFrames frames of the 60 coins, about 250 us, enough
// work for the list to wake all five, and the goal compares what the queue's
// kick, wake-ups and wait add to that work. "ratio" is the wall time over
// the serial fifth; "cpu_ratio" the longest job's processor time over the
// serial processor time's fifth: the work's own slowdown on five threads,
// without the time a thread waited for a processor on a loaded machine.
// BM_PlainWorkOnFiveWorkers is the machine's own reference: the same kick
// with private arithmetic of about the same length in each job.

#include "model/ModelFixture.h"

#include "demodata/DemoBattleRoom.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "prop/item/ItemMakes.h"
#include "prop/item/it0000.h"
#include "support/BenchAtEnd.h"
#include "support/BenchJobs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <time.h>
#include <vector>

namespace {

constexpr int kCoinRoom = 0x190;
constexpr float kDropHeight = 5.0f;

// The calling thread's processor time in microseconds.
double Micros(std::chrono::steady_clock::time_point from)
{
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
}

struct cCoins {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes core, collision = demodata::BattleFloorCollision();
    std::vector<it0000*> coins;
    std::vector<D3DXVECTOR4> drops;
    bool ready = false;

    explicit cCoins(int count)
    {
        if (!env.ready || FileRegistry::Create(FileRegistry::kStartupEntries) != 1)
            return;
        InstallItemMakes();
        core = fixtures::BuildDat({{"it0000.wmb", "wmb", wmb.bytes, false}, {"it0000.wtb", "wtb", bank.bytes, false}});
        if (FileRegistry::Add(core.data(), static_cast<std::uint32_t>(core.size()), "core.dat") != 1)
            return;
        if (ColMeshManager::Startup(&env.heap) != 1)
            return;
        ColckList::Startup();
        if (ColMeshManager::LoadRoom(collision.data(), collision.size(), nullptr, 0, kCoinRoom) == nullptr)
            return;
        for (int i = 0; i < count; ++i) {
            auto* coin = dynamic_cast<it0000*>(ObjFactoryCreate(ObjManager::Heap(), it0000::kBank));
            if (coin == nullptr)
                return;
            coins.push_back(coin);
            coin->objId = it0000::kBank;
            coin->buildContext = &ObjManager::BuildContext();
            coin->spawnFlags = 0x1; // dropped
            if (coin->Init() != 1)
                return;
            // A grid of drop points over the floor, 1.5 apart.
            drops.emplace_back(-6.0f + 1.5f * float(i % 9), kDropHeight, -6.0f + 1.5f * float(i / 9), 1.0f);
        }
        ready = true;
    }
    ~cCoins()
    {
        for (it0000* coin : coins)
            coin->Destroy(true);
        ColMeshManager::RemoveRoom(kCoinRoom);
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        FileRegistry::Destroy();
    }

    // Falling from its drop point, as in its first frames.
    void Reset(std::size_t i)
    {
        it0000& coin = *coins[i];
        coin.step = 1;
        coin.Position() = drops[i];
        coin.velocity = D3DXVECTOR4(0.0f, -0.1f, 0.0f, 1.0f);
        coin.lifetime = it0000::kLifetime;
    }
    void Step(std::size_t i)
    {
        Reset(i);
        coins[i]->Update();
    }
};

constexpr int kCoins = 60, kWorkers = 5, kFrames = 120;

struct cSixtyCoins : cCoins {
    cSixtyCoins() : cCoins(kCoins) {}
};

cCoins& Coins()
{
    return benchsupport::Shared<cSixtyCoins>();
}

void BM_CoinFallingFrame(benchmark::State& state)
{
    cCoins& g = Coins();
    if (!g.ready) {
        state.SkipWithError("no coins");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    for (auto _ : state)
        g.Step(0);
    if (g.coins[0]->TestFlags(it0000::kFlagLanded))
        state.SkipWithError("the coin landed");
}
BENCHMARK(BM_CoinFallingFrame);

// The probe of that frame: from the drop point to the fall step's end and
// 0.3 on (the coin's landing probe) through the calling thread's query.
void BM_LandingProbeAlone(benchmark::State& state)
{
    cCoins& g = Coins();
    if (!g.ready) {
        state.SkipWithError("no coins");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    const D3DXVECTOR4 from = g.drops[0];
    const D3DXVECTOR4 to(from.x, from.y - 0.105f - 0.3f, from.z, 1.0f);
    cColInfo info;
    for (auto _ : state)
        benchmark::DoNotOptimize(ColQueryThreadSegment(&info, from, to, 0, 0, nullptr));
}
BENCHMARK(BM_LandingProbeAlone);

// The goal in one run: each iteration times 100 coin frames and 100 probes
// one after the other, so both see the same load; "ratio" is the one over
// the other.
void BM_CoinFrameBesideProbe(benchmark::State& state)
{
    cCoins& g = Coins();
    if (!g.ready) {
        state.SkipWithError("no coins");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    const D3DXVECTOR4 from = g.drops[0];
    const D3DXVECTOR4 to(from.x, from.y - 0.105f - 0.3f, from.z, 1.0f);
    cColInfo info;
    double frames = 0.0, probes = 0.0;
    for (auto _ : state) {
        auto at = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i)
            g.Step(0);
        frames += Micros(at);
        at = std::chrono::steady_clock::now();
        for (int i = 0; i < 100; ++i)
            benchmark::DoNotOptimize(ColQueryThreadSegment(&info, from, to, 0, 0, nullptr));
        probes += Micros(at);
    }
    state.counters["frame_ns"] = frames * 10.0 / static_cast<double>(state.iterations());
    state.counters["probe_ns"] = probes * 10.0 / static_cast<double>(state.iterations());
    state.counters["ratio"] = probes > 0.0 ? frames / probes : 0.0;
}
BENCHMARK(BM_CoinFrameBesideProbe);

// Worker w's share: coins w, w + 5, ... for kFrames frames, with its wall
// and processor time and its start after the kick.
struct cCoinShare {
    int worker = 0;
    double micros = 0.0;
    double cpuMicros = 0.0;
    // How long after the kick it started.
    double startMicros = 0.0;
};

// When the run's kick began.
std::chrono::steady_clock::time_point gKickTime;

void RunShare(void*, void* data)
{
    auto* share = static_cast<cCoinShare*>(data);
    cCoins& g = Coins();
    const double cpu = benchsupport::ThreadCpuMicros();
    const auto from = std::chrono::steady_clock::now();
    share->startMicros = std::chrono::duration<double, std::micro>(from - gKickTime).count();
    for (int f = 0; f < kFrames; ++f)
        for (std::size_t i = static_cast<std::size_t>(share->worker); i < g.coins.size(); i += kWorkers)
            g.Step(i);
    share->micros = Micros(from);
    share->cpuMicros = benchsupport::ThreadCpuMicros() - cpu;
}

// The queue of five the coins' jobs run on.
JobManager* CoinQueue()
{
    return benchsupport::MoveJobQueue(kWorkers);
}

void BM_SixtyCoinsSerial(benchmark::State& state)
{
    cCoins& g = Coins();
    if (!g.ready) {
        state.SkipWithError("no coins");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    for (auto _ : state)
        for (int f = 0; f < kFrames; ++f)
            for (std::size_t i = 0; i < g.coins.size(); ++i)
                g.Step(i);
}
BENCHMARK(BM_SixtyCoinsSerial)->UseRealTime();

// Each iteration runs the frames once one after another on this thread and
// once on the queue, so both see the same load.
void BM_SixtyCoinsOnFiveWorkers(benchmark::State& state)
{
    cCoins& g = Coins();
    JobManager* queue = g.ready ? CoinQueue() : nullptr;
    if (queue == nullptr) {
        state.SkipWithError(g.ready ? "no MoveJob queue" : "no coins");
        return;
    }
    cCoinShare shares[kWorkers];
    queue->SetFetch(nullptr, nullptr, -1);
    for (int w = 0; w < kWorkers; ++w) {
        shares[w].worker = w;
        queue->SetProcess(RunShare, &shares[w], w);
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    double serial = 0.0, serialCpu = 0.0, queued = 0.0, longest = 0.0, longestCpu = 0.0, latestStart = 0.0;
    const benchsupport::cWakeCounts wakes = benchsupport::cWakeCounts::Of(*queue);
    for (auto _ : state) {
        const double cpu = benchsupport::ThreadCpuMicros();
        auto from = std::chrono::steady_clock::now();
        for (int f = 0; f < kFrames; ++f)
            for (std::size_t i = 0; i < g.coins.size(); ++i)
                g.Step(i);
        serial += Micros(from);
        serialCpu += benchsupport::ThreadCpuMicros() - cpu;
        from = std::chrono::steady_clock::now();
        gKickTime = from;
        queue->Kick(kWorkers, 0);
        queued += Micros(from);
        double job = 0.0, jobCpu = 0.0, start = 0.0;
        for (const cCoinShare& share : shares) {
            job = std::max(job, share.micros);
            jobCpu = std::max(jobCpu, share.cpuMicros);
            start = std::max(start, share.startMicros);
        }
        longest += job;
        longestCpu += jobCpu;
        latestStart += start;
    }
    wakes.Report(state, *queue);
    const double runs = static_cast<double>(state.iterations());
    state.counters["serial_fifth_us"] = serial / kWorkers / runs;
    state.counters["movejob_us"] = queued / runs;
    state.counters["longest_job_us"] = longest / runs;
    state.counters["latest_start_us"] = latestStart / runs;
    state.counters["ratio"] = serial > 0.0 ? queued * kWorkers / serial : 0.0;
    state.counters["cpu_ratio"] = serialCpu > 0.0 ? longestCpu * kWorkers / serialCpu : 0.0;
    if (g.coins[0]->TestFlags(it0000::kFlagLanded))
        state.SkipWithError("a coin landed");
}
BENCHMARK(BM_SixtyCoinsOnFiveWorkers)->UseRealTime();

// Private arithmetic, about one coin share's length per call.
float PlainWork(float seed)
{
    float v = seed;
    for (int i = 0; i < kFrames * kCoins / kWorkers * 12; ++i)
        v = v * 0.999f + 1.0f;
    return v;
}

struct cPlainShare {
    float seed = 0.0f, out = 0.0f;
    double cpuMicros = 0.0;
};

void RunPlain(void*, void* data)
{
    auto* share = static_cast<cPlainShare*>(data);
    const double cpu = benchsupport::ThreadCpuMicros();
    share->out = PlainWork(share->seed);
    share->cpuMicros = benchsupport::ThreadCpuMicros() - cpu;
}

void BM_PlainWorkOnFiveWorkers(benchmark::State& state)
{
    JobManager* queue = CoinQueue();
    if (queue == nullptr) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    cPlainShare shares[kWorkers];
    queue->SetFetch(nullptr, nullptr, -1);
    for (int w = 0; w < kWorkers; ++w) {
        shares[w].seed = float(w);
        queue->SetProcess(RunPlain, &shares[w], w);
    }
    double serial = 0.0, serialCpu = 0.0, queued = 0.0, longestCpu = 0.0;
    const benchsupport::cWakeCounts wakes = benchsupport::cWakeCounts::Of(*queue);
    for (auto _ : state) {
        const double cpu = benchsupport::ThreadCpuMicros();
        auto from = std::chrono::steady_clock::now();
        for (int w = 0; w < kWorkers; ++w)
            benchmark::DoNotOptimize(PlainWork(float(w)));
        serial += Micros(from);
        serialCpu += benchsupport::ThreadCpuMicros() - cpu;
        from = std::chrono::steady_clock::now();
        queue->Kick(kWorkers, 0);
        queued += Micros(from);
        double jobCpu = 0.0;
        for (const cPlainShare& share : shares)
            jobCpu = std::max(jobCpu, share.cpuMicros);
        longestCpu += jobCpu;
    }
    wakes.Report(state, *queue);
    const double runs = static_cast<double>(state.iterations());
    state.counters["serial_fifth_us"] = serial / kWorkers / runs;
    state.counters["movejob_us"] = queued / runs;
    state.counters["ratio"] = serial > 0.0 ? queued * kWorkers / serial : 0.0;
    state.counters["cpu_ratio"] = serialCpu > 0.0 ? longestCpu * kWorkers / serialCpu : 0.0;
}
BENCHMARK(BM_PlainWorkOnFiveWorkers)->UseRealTime();

} // namespace
