#pragma once
// A crowd stepped on worker threads, each iteration one pass: worker w
// steps items w, w + workers, ... (each on the object-job thread slot of its
// number), the iteration ending when every worker has finished its share.

#include "hw/thread/HwThreadSlot.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <barrier>
#include <cstddef>
#include <thread>
#include <vector>

namespace benchsupport {

// With `before`: run on the calling thread before the workers start each
// pass (an earlier object phase, such as a leader's).
template <typename Item, typename Step, typename Before>
void RunOnWorkers(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step, Before before)
{
    const int count = static_cast<int>(crowd.size());
    std::atomic<bool> stop{false};
    std::barrier start(workers + 1), done(workers + 1);
    std::vector<std::thread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&, w] {
            Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + w);
            for (;;) {
                start.arrive_and_wait();
                if (stop.load())
                    return;
                for (int i = w; i < count; i += workers)
                    step(crowd[static_cast<std::size_t>(i)]);
                done.arrive_and_wait();
            }
        });
    for (auto _ : state) {
        before();
        start.arrive_and_wait();
        done.arrive_and_wait();
    }
    stop.store(true);
    start.arrive_and_wait();
    for (std::thread& t : threads)
        t.join();
}

template <typename Item, typename Step>
void RunOnWorkers(benchmark::State& state, int workers, std::vector<Item>& crowd, Step step)
{
    RunOnWorkers(state, workers, crowd, step, [] {});
}

} // namespace benchsupport
