// The facade's two table look-ups beside a linear scan of as many 32-bit
// keys: FindKeyGlyph of the last of 203 entries, ComboLayout::Lookup of
// the last of 20 entries.

#include "fixtures/CllWriter.h"
#include "hw/input/KeyCode.h"
#include "ui/element/ComboLayout.h"
#include "ui/element/HudKeyGlyphTable.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// The last key of the default table.
constexpr std::int32_t kLastKey = kKeyUnset;

// Returns at the first match, so the cost grows with how deep the key lies; null when no key
// matches. The benchmarks ask for the last key, which makes each call walk the whole vector.
const std::uint32_t* ScanKeys(const std::vector<std::uint32_t>& keys, std::uint32_t key)
{
    for (const std::uint32_t& k : keys)
        if (k == key)
            return &k;
    return nullptr;
}

std::vector<std::uint32_t> Keys(int n)
{
    // The keys run upward from 1000 with no duplicates, so a scan for the last one cannot stop
    // early: for n = 20 it is 1019, found at the twentieth compare.
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < n; ++i)
        keys.push_back(static_cast<std::uint32_t>(1000 + i));
    return keys;
}

void BM_FindKeyGlyph(benchmark::State& state)
{
    // Set before the loop so that the look-ups run under controller type 0, whatever value was
    // left in this word.
    HudControllerType = 0;
    std::int32_t key = kLastKey;
    for (auto _ : state) {
        // Makes the compiler treat the key as changed in each iteration; otherwise it could do the
        // look-up once and reuse the answer.
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(HudSystem::FindKeyGlyph(key));
    }
}
BENCHMARK(BM_FindKeyGlyph);

void BM_ScanKeys203(benchmark::State& state)
{
    const std::vector<std::uint32_t> keys = Keys(HudKeyGlyphTable::kEntries);
    std::uint32_t key = keys.back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(ScanKeys(keys, key));
    }
}
BENCHMARK(BM_ScanKeys203);

void BM_ComboLookup(benchmark::State& state)
{
    // 19 entries of class pair (0, 0) before the looked-up (8, 7).
    std::vector<fixtures::CllEntrySpec> entries(19, fixtures::CllEntrySpec{0, 1, {{0, 0, 0, {1}}}});
    entries.push_back({8, 7, {{0, 0, 0, {1}}}});
    // Declared before the layout, so the bytes handed to Bind outlive it.
    const fixtures::Bytes file = fixtures::BuildCll(entries);
    ComboLayout layout;
    if (layout.Bind(file.data(), file.size()) == 0) {
        state.SkipWithError("the combo layout did not bind");
        return;
    }
    int a = 18, b = 8;
    for (auto _ : state) {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(b);
        const std::uint8_t* grid = nullptr;
        int rows = 0;
        benchmark::DoNotOptimize(layout.Lookup(a, b, 0, 0, &grid, &rows));
        benchmark::DoNotOptimize(grid);
    }
}
BENCHMARK(BM_ComboLookup);

void BM_ScanKeys20(benchmark::State& state)
{
    // As many keys as the combo file has entries (19 + 1).
    const std::vector<std::uint32_t> keys = Keys(20);
    std::uint32_t key = keys.back();
    for (auto _ : state) {
        benchmark::DoNotOptimize(key);
        benchmark::DoNotOptimize(ScanKeys(keys, key));
    }
}
BENCHMARK(BM_ScanKeys20);

} // namespace
