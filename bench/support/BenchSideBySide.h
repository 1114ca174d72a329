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

} // namespace benchsupport
