// The key list's conflict recheck of its 25 button rows beside a plain scan
// for duplicates over the same 50 bindings.

#include "hw/input/cInputMapper.h"
#include "ui/menu/cKeyBindingList.h"

#include <benchmark/benchmark.h>

namespace {

void FillBindings(cInputMapper& mapper)
{
    mapper.SetDefaults();
    // One shared key so the recheck marks a pair.
    mapper.SetBinding(0, 0, mapper.GetBinding(1, 0));
}

void BM_KeyConflictRecheck(benchmark::State& state)
{
    cInputMapper mapper;
    FillBindings(mapper);
    cKeyBindingList list(mapper);
    for (auto _ : state) {
        list.RecheckConflicts();
        benchmark::DoNotOptimize(list.AnyConflict());
    }
}
BENCHMARK(BM_KeyConflictRecheck);

void BM_PlainDuplicateScan(benchmark::State& state)
{
    cInputMapper mapper;
    FillBindings(mapper);
    int codes[50];
    for (int r = 1; r < cKeyBindingList::kRows; ++r)
        for (int c = 0; c < 2; ++c)
            codes[(r - 1) * 2 + c] = mapper.GetBinding(cKeyBindingRow::ButtonOf(r), c);
    for (auto _ : state) {
        int duplicates = 0;
        for (int i = 0; i < 50; ++i)
            for (int j = i + 1; j < 50; ++j)
                duplicates += codes[i] == codes[j] && codes[i] != 205 ? 1 : 0;
        benchmark::DoNotOptimize(duplicates);
    }
}
BENCHMARK(BM_PlainDuplicateScan);

} // namespace
