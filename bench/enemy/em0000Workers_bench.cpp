// Twenty soldiers of the crowd in combat stepped on five workers (each its
// MoveJob slot, four soldiers a frame, a barrier per frame), and on a
// "MoveJob" queue of five workers kicked once a frame, beside the same
// twenty frames run one after another (goal: the workers' frame at most
// 1.3x the serial time over 5; the two side by side in one benchmark
// too). The jobs' and shares' processor times
// (*_cpu_us) leave out the time a thread waited for a processor; the
// machine's own reference, five private walks of memory on five threads
// beside the same walks one after another, shows how much slower the same
// work runs when five processors run at once with nothing shared.

#include "SoldierBench.h"

#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "support/BenchJobs.h"
#include "support/BenchWorkers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <chrono>
#include <thread>
#include <time.h>

namespace {

using enemybench::Bench;

constexpr int kSoldiers = 20;
constexpr int kWorkers = 5;

void StepSoldier(em0000* e)
{
    e->PreUpdate();
    e->Update();
    e->PostUpdate();
}

void BM_TwentySoldiersOnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return;
    }
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](auto* e) { StepSoldier(e); });
}
BENCHMARK(BM_TwentySoldiersOnFiveWorkers)->UseRealTime();

// The calling thread's processor time in microseconds: beside the wall
// time it tells the work's own cost from the time the thread waited for a
// processor on a loaded machine.
// Worker w steps soldiers w, w + 5, ... and keeps how long that took (wall
// and processor time) and how long after the kick it started.
struct cSoldierShare {
    std::vector<em0000*>* crowd = nullptr;
    int worker = 0;
    double micros = 0.0;
    double cpuMicros = 0.0;
    double startMicros = 0.0;
};

// When the frame's kick began.
std::chrono::steady_clock::time_point gKickTime;

// The latest start of a share after its frame's kick.
double LatestStart(const cSoldierShare (&shares)[kWorkers])
{
    double latest = 0.0;
    for (const cSoldierShare& share : shares)
        latest = std::max(latest, share.startMicros);
    return latest;
}

void StepShare(void*, void* data)
{
    auto* share = static_cast<cSoldierShare*>(data);
    const double cpu = benchsupport::ThreadCpuMicros();
    const auto from = std::chrono::steady_clock::now();
    share->startMicros = std::chrono::duration<double, std::micro>(from - gKickTime).count();
    for (int i = share->worker; i < kSoldiers; i += kWorkers)
        StepSoldier((*share->crowd)[static_cast<std::size_t>(i)]);
    share->micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
    share->cpuMicros = benchsupport::ThreadCpuMicros() - cpu;
}

// The queue of five workers both queue benchmarks kick.
JobManager* SoldierQueue()
{
    return benchsupport::MoveJobQueue(kWorkers);
}

// The queue with each worker given its share of the twenty, or null (the
// benchmark skipped with the reason).
JobManager* ReadySoldierQueue(benchmark::State& state, cSoldierShare (&shares)[kWorkers])
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return nullptr;
    }
    JobManager* queue = SoldierQueue();
    if (queue == nullptr) {
        state.SkipWithError("no MoveJob queue");
        return nullptr;
    }
    queue->SetFetch(nullptr, nullptr, -1);
    for (int w = 0; w < kWorkers; ++w) {
        shares[w] = {&crowd, w};
        queue->SetProcess(StepShare, &shares[w], w);
    }
    return queue;
}

void BM_TwentySoldiersOnMoveJob(benchmark::State& state)
{
    cSoldierShare shares[kWorkers];
    JobManager* queue = ReadySoldierQueue(state, shares);
    if (queue == nullptr)
        return;
    JobManager& move = *queue;
    // The longest job of each frame, summed: the rest of the frame is the
    // kick, the wake-ups and the wait.
    double longest = 0.0, longestCpu = 0.0, latestStart = 0.0;
    for (auto _ : state) {
        gKickTime = std::chrono::steady_clock::now();
        move.Kick(kWorkers, 0);
        latestStart += LatestStart(shares);
        double frame = 0.0, frameCpu = 0.0;
        for (const cSoldierShare& share : shares) {
            frame = std::max(frame, share.micros);
            frameCpu = std::max(frameCpu, share.cpuMicros);
        }
        longest += frame;
        longestCpu += frameCpu;
    }
    state.counters["longest_job_us"] = longest / static_cast<double>(state.iterations());
    state.counters["longest_job_cpu_us"] = longestCpu / static_cast<double>(state.iterations());
    state.counters["latest_start_us"] = latestStart / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentySoldiersOnMoveJob)->UseRealTime();

void BM_TwentySoldiersSerial(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kSoldiers) {
        state.SkipWithError("no crowd");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    // Each worker's share of the frame (soldiers w, w + 5, ...): the
    // workers' frame is no shorter than the largest.
    double shares[kWorkers] = {}, cpuShares[kWorkers] = {};
    for (auto _ : state)
        for (int i = 0; i < kSoldiers; ++i) {
            const double cpu = benchsupport::ThreadCpuMicros();
            const auto from = std::chrono::steady_clock::now();
            StepSoldier(crowd[static_cast<std::size_t>(i)]);
            shares[i % kWorkers] += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
            cpuShares[i % kWorkers] += benchsupport::ThreadCpuMicros() - cpu;
        }
    const double frames = static_cast<double>(state.iterations());
    state.counters["largest_share_us"] = *std::max_element(shares, shares + kWorkers) / frames;
    state.counters["largest_share_cpu_us"] = *std::max_element(cpuShares, cpuShares + kWorkers) / frames;
    state.counters["smallest_share_us"] = *std::min_element(shares, shares + kWorkers) / frames;
}
BENCHMARK(BM_TwentySoldiersSerial)->UseRealTime();

// The goal in one run: each iteration steps the twenty once one after
// another on this thread and once on the MoveJob queue, alternately, so
// both see the same load. ratio: the queue's frame (wall) over the serial
// frame's fifth; cpu_ratio: the longest job's processor time over the
// serial frame's processor time's fifth (the work alone, without the waits
// for a processor).
void BM_TwentySoldiersMoveJobBesideSerial(benchmark::State& state)
{
    cSoldierShare shares[kWorkers];
    JobManager* queue = ReadySoldierQueue(state, shares);
    if (queue == nullptr)
        return;
    JobManager& move = *queue;
    auto& crowd = Bench().crowd;
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    double serial = 0.0, serialCpu = 0.0, queued = 0.0, longestCpu = 0.0, latestStart = 0.0;
    for (auto _ : state) {
        const double cpu = benchsupport::ThreadCpuMicros();
        auto from = std::chrono::steady_clock::now();
        for (int i = 0; i < kSoldiers; ++i)
            StepSoldier(crowd[static_cast<std::size_t>(i)]);
        serial += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        serialCpu += benchsupport::ThreadCpuMicros() - cpu;
        from = std::chrono::steady_clock::now();
        gKickTime = from;
        move.Kick(kWorkers, 0);
        queued += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        latestStart += LatestStart(shares);
        double frameCpu = 0.0;
        for (const cSoldierShare& share : shares)
            frameCpu = std::max(frameCpu, share.cpuMicros);
        longestCpu += frameCpu;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["serial_fifth_us"] = serial / kWorkers / frames;
    state.counters["movejob_us"] = queued / frames;
    state.counters["latest_start_us"] = latestStart / frames;
    state.counters["ratio"] = serial > 0.0 ? queued * kWorkers / serial : 0.0;
    state.counters["cpu_ratio"] = serialCpu > 0.0 ? longestCpu * kWorkers / serialCpu : 0.0;
}
BENCHMARK(BM_TwentySoldiersMoveJobBesideSerial)->UseRealTime();

// The reference: each worker's own shuffled chain of 4096 cache lines
// (256 KiB, about a soldier share's working set), walked with a little
// arithmetic, first one after another on this thread, then the five at once.
struct alignas(64) cWalkLine {
    cWalkLine* next = nullptr;
    float values[14] = {};
};

std::vector<cWalkLine> MakeWalkChain(std::uint32_t seed)
{
    constexpr std::size_t kLines = 4096;
    std::vector<cWalkLine> lines(kLines);
    std::vector<std::size_t> order(kLines);
    for (std::size_t i = 0; i < kLines; ++i)
        order[i] = i;
    for (std::size_t i = kLines - 1; i > 0; --i) {
        seed = seed * 1664525u + 1013904223u;
        std::swap(order[i], order[seed % (i + 1)]);
    }
    for (std::size_t i = 0; i + 1 < kLines; ++i)
        lines[order[i]].next = &lines[order[i + 1]];
    return lines;
}

float WalkChain(std::vector<cWalkLine>& lines)
{
    float sum = 0.0f;
    for (cWalkLine* l = &lines.front(); l != nullptr; l = l->next)
        for (float& v : l->values) {
            v = v * 0.999f + 1.0f;
            sum += v;
        }
    return sum;
}

void BM_PrivateWalksOnFiveWorkers(benchmark::State& state)
{
    std::vector<std::vector<cWalkLine>> chains;
    for (int w = 0; w < kWorkers; ++w)
        chains.push_back(MakeWalkChain(static_cast<std::uint32_t>(w + 1)));
    std::atomic<bool> stop{false};
    std::barrier start(kWorkers + 1), done(kWorkers + 1);
    double jobCpu[kWorkers] = {};
    std::vector<std::thread> workers;
    for (int w = 0; w < kWorkers; ++w)
        workers.emplace_back([&, w] {
            for (;;) {
                start.arrive_and_wait();
                if (stop.load())
                    return;
                const double cpu = benchsupport::ThreadCpuMicros();
                benchmark::DoNotOptimize(WalkChain(chains[static_cast<std::size_t>(w)]));
                jobCpu[w] = benchsupport::ThreadCpuMicros() - cpu;
                done.arrive_and_wait();
            }
        });
    double serial = 0.0, longest = 0.0;
    for (auto _ : state) {
        for (std::vector<cWalkLine>& chain : chains) {
            const double cpu = benchsupport::ThreadCpuMicros();
            benchmark::DoNotOptimize(WalkChain(chain));
            serial += benchsupport::ThreadCpuMicros() - cpu;
        }
        start.arrive_and_wait();
        done.arrive_and_wait();
        longest += *std::max_element(jobCpu, jobCpu + kWorkers);
    }
    stop.store(true);
    start.arrive_and_wait();
    for (std::thread& t : workers)
        t.join();
    const double frames = static_cast<double>(state.iterations());
    state.counters["serial_share_cpu_us"] = serial / kWorkers / frames;
    state.counters["longest_job_cpu_us"] = longest / frames;
    state.counters["ratio"] = serial > 0.0 ? longest * kWorkers / serial : 0.0;
}
BENCHMARK(BM_PrivateWalksOnFiveWorkers)->UseRealTime();

} // namespace
