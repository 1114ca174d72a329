// Factory lookups of every id of the table and 10,000 random ids, by the
// index built with the table beside the linear scan of its sections. The
// index should be at least 20 times faster; both must give the same row
// for every id (checked before the runs).

#include "obj/ObjFactoryTable.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace {

const std::vector<std::uint32_t>& Ids()
{
    static const std::vector<std::uint32_t> ids = [] {
        std::vector<std::uint32_t> out;
        for (int part = 1; part <= 4; ++part)
            for (const ObjFactoryRow& row : ObjFactoryPart(part))
                out.push_back(row.id);
        std::mt19937 rng(7);
        std::uniform_int_distribution<std::uint32_t> any;
        std::uniform_int_distribution<std::uint32_t> low(0, 0x10FFFF);
        for (int i = 0; i < 10000; ++i)
            out.push_back(i % 2 == 0 ? any(rng) : low(rng));
        for (std::uint32_t id : out)
            if (&ObjFactoryLookup(id) != &ObjFactoryLookupLinear(id)) {
                std::fprintf(stderr, "index and scan differ for %x\n", id);
                std::abort();
            }
        return out;
    }();
    return ids;
}

template <const ObjFactoryRow& (*Lookup)(std::uint32_t)>
void BM_Lookup(benchmark::State& state)
{
    const std::vector<std::uint32_t>& ids = Ids();
    for (auto _ : state)
        for (std::uint32_t id : ids)
            benchmark::DoNotOptimize(Lookup(id).create);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * ids.size()));
}

BENCHMARK(BM_Lookup<ObjFactoryLookup>)->Name("FactoryLookup/Index");
BENCHMARK(BM_Lookup<ObjFactoryLookupLinear>)->Name("FactoryLookup/LinearScan");

} // namespace
