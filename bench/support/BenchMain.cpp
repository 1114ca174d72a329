// The main of every benchmark program: the benchmarks, then the take-downs
// added with AtEnd, newest first, then the return from main.

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<void (*)()>& Teardowns()
{
    static std::vector<void (*)()> teardowns;
    return teardowns;
}

} // namespace

namespace benchsupport {

void AtEnd(void (*teardown)())
{
    if (teardown != nullptr)
        Teardowns().push_back(teardown);
}

} // namespace benchsupport

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    std::vector<void (*)()>& teardowns = Teardowns();
    while (!teardowns.empty()) {
        void (*teardown)() = teardowns.back();
        teardowns.pop_back();
        teardown();
    }
    benchmark::Shutdown();
    return 0;
}
