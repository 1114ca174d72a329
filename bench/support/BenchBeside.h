#pragma once
// A measured step and the goal's baseline timed one after the other in each
// iteration, so that both see the same load.

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchsupport {

// Each iteration runs `runs` steps, then `runs` baselines. Counters: step_ns
// and base_ns a run and "ratio", the one over the other. The baseline must
// leave the step's state as it finds it (a matrix update, a bare loop), so
// that the step runs as it would alone.
template <class Step, class Base>
void TimeBeside(benchmark::State& state, int runs, Step step, Base base)
{
    using Clock = std::chrono::steady_clock;
    const auto since = [](Clock::time_point from) {
        return std::chrono::duration<double, std::nano>(Clock::now() - from).count();
    };
    double steps = 0.0, bases = 0.0;
    for (auto _ : state) {
        auto at = Clock::now();
        for (int i = 0; i < runs; ++i)
            step();
        steps += since(at);
        at = Clock::now();
        for (int i = 0; i < runs; ++i)
            base();
        bases += since(at);
    }
    const double n = runs * static_cast<double>(state.iterations());
    if (n <= 0.0)
        return;
    state.counters["step_ns"] = steps / n;
    state.counters["base_ns"] = bases / n;
    state.counters["ratio"] = bases > 0.0 ? steps / bases : 0.0;
}

} // namespace benchsupport
