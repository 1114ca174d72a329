// The player benchmarks' program: the benchmarks run, then the fixture
// still held is torn down while everything it stands on is alive.

#include "BenchFixture.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench_fixture::Release();
    benchmark::Shutdown();
    return 0;
}
