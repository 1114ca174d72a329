#pragma once
// A crowd stepped on the program's "MoveJob" queue, each iteration one
// pass, shared out as the object lists share a category: job w owns items
// w, w + jobs, ... and steps them from the first; a job out of its own
// items takes the others' from their ends, so a worker that starts late
// leaves its items to the threads that run. Each job runs in its worker's
// thread slot on whichever thread runs it (the kicker runs the last job
// itself, and any job no worker has started yet), and the iteration ends
// when every job of the kick is done.
//
// Counters: passes_p50_us and passes_p90_us, the median and the 90th
// percentile of the passes (on a shared machine the mean is the few passes
// whose threads lost their processor); kicker_items, the share of the
// items the kicking thread stepped.

#include "hw/thread/JobSpan.h"
#include "support/BenchJobs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace benchsupport {

// The median and the 90th percentile of the passes' times (microseconds).
inline void PassPercentiles(benchmark::State& state, std::vector<double>& passes, const char* prefix = "passes")
{
    if (passes.empty())
        return;
    std::sort(passes.begin(), passes.end());
    state.counters[std::string(prefix) + "_p50_us"] = passes[passes.size() / 2];
    state.counters[std::string(prefix) + "_p90_us"] = passes[passes.size() * 9 / 10];
}

// With `before`: run on the calling thread before each kick (an earlier
// object phase, such as a leader's, or the frame's serial point).
template <typename Item, typename Step, typename Before>
void RunOnWorkers(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step, Before before)
{
    JobManager* queue = MoveJobQueue(workers);
    if (queue == nullptr) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    const int jobs = std::clamp(workers, 1, std::min(queue->GetCount(), JobManager::kMaxCpuWorkers));
    struct cPass {
        std::vector<Item>* crowd;
        Step* step;
        int jobs;
        JobSpan spans[JobManager::kMaxCpuWorkers];
        std::uint32_t counts[JobManager::kMaxCpuWorkers];
        // Items stepped on the kicking thread (only it writes).
        std::uint64_t onKicker;
        const void* kicker;
    };
    struct cShare {
        cPass* pass;
        int own;
    };
    static thread_local char tKickerMark;
    cPass pass{&crowd, &step, jobs, {}, {}, 0, &tKickerMark};
    for (int w = 0; w < jobs; ++w)
        pass.counts[w] = static_cast<std::uint32_t>((crowd.size() + static_cast<std::size_t>(jobs - 1 - w)) /
                                                    static_cast<std::size_t>(jobs));
    cShare shares[JobManager::kMaxCpuWorkers];
    for (int w = 0; w < jobs; ++w)
        shares[w] = cShare{&pass, w};
    const auto run = [](void*, void* data) {
        const auto* share = static_cast<const cShare*>(data);
        cPass& p = *share->pass;
        std::vector<Item>& items = *p.crowd;
        std::uint64_t stepped = 0;
        const auto at = [&p](int w, int position) {
            return static_cast<std::size_t>(w) + static_cast<std::size_t>(position) * static_cast<std::size_t>(p.jobs);
        };
        for (int i = p.spans[share->own].TakeFront(); i >= 0; i = p.spans[share->own].TakeFront(), ++stepped)
            (*p.step)(items[at(share->own, i)]);
        for (int k = 1; k < p.jobs; ++k) {
            const int other = (share->own + k) % p.jobs;
            for (int i = p.spans[other].TakeBack(); i >= 0; i = p.spans[other].TakeBack(), ++stepped)
                (*p.step)(items[at(other, i)]);
        }
        if (&tKickerMark == p.kicker)
            p.onKicker += stepped;
    };
    queue->SetFetch(nullptr, nullptr, -1);
    for (int w = 0; w < jobs; ++w)
        queue->SetProcess(run, &shares[w], w);
    std::vector<double> passes;
    passes.reserve(1 << 16);
    for (auto _ : state) {
        before();
        for (int w = 0; w < jobs; ++w)
            pass.spans[w].Reset(pass.counts[w]);
        const auto from = std::chrono::steady_clock::now();
        queue->Kick(jobs, 0);
        if (passes.size() < passes.capacity())
            passes.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count());
    }
    queue->SetProcess(nullptr, nullptr, -1);
    PassPercentiles(state, passes);
    if (state.iterations() > 0 && !crowd.empty())
        state.counters["kicker_items"] = static_cast<double>(pass.onKicker) /
                                         static_cast<double>(state.iterations() * crowd.size());
}

template <typename Item, typename Step>
void RunOnWorkers(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step)
{
    RunOnWorkers(state, workers, crowd, step, [] {});
}

} // namespace benchsupport
