#pragma once
// A speed goal's two measures in one run: each iteration times `runs` of
// the first and `runs` of the second one after the other, so both see the
// same load (on a shared machine two separate benchmarks rarely do). The
// counters are each one's mean in ns under the names given and "ratio",
// the first's total over the second's.

#include <benchmark/benchmark.h>

#include <chrono>

namespace benchsupport {

template <typename First, typename Second>
void SideBySide(benchmark::State& state, int runs, const char* firstName, First&& first, const char* secondName,
                Second&& second)
{
    const auto since = [](std::chrono::steady_clock::time_point at) {
        return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - at).count();
    };
    double a = 0.0, b = 0.0;
    for (auto _ : state) {
        auto at = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i)
            first();
        a += since(at);
        at = std::chrono::steady_clock::now();
        for (int i = 0; i < runs; ++i)
            second();
        b += since(at);
    }
    const double n = runs * static_cast<double>(state.iterations());
    state.counters[firstName] = n > 0.0 ? a / n : 0.0;
    state.counters[secondName] = n > 0.0 ? b / n : 0.0;
    state.counters["ratio"] = b > 0.0 ? a / b : 0.0;
}

// A measured step beside the goal's baseline: counters step_ns, base_ns
// and ratio. The baseline must leave the step's state as it finds it (a
// matrix update, a bare loop), so that the step runs as it would alone.
template <typename Step, typename Base>
void TimeBeside(benchmark::State& state, int runs, Step&& step, Base&& base)
{
    SideBySide(state, runs, "step_ns", step, "base_ns", base);
}

} // namespace benchsupport
