// Settings look-ups by name in a 500-row file against std::lower_bound over
// the same sorted names, and a full server pass against the Atom-only pass.

#include "CueBench.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcf.h"
#include "fixtures/AcfWriter.h"
#include "platform/kit/Kit.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace fixtures;

namespace {

// Measures name look-ups in a registered settings file of 500 AISAC controls and 500 categories,
// with a binary search over the same names as the yardstick, and compares two kinds of server
// pass. The shared runtime generates the names, sorts them, builds the file image from them and
// registers it. The look-up benchmarks draw their keys from NameAt, so they search for the same
// names in the same order. The two pass benchmarks run on this runtime without creating a player.
constexpr int kRows = 500;

struct cRuntime {
    std::vector<std::string> names;
    std::vector<const char*> sorted;
    bool ok = false;

    cRuntime()
    {
        CriAtomExConfig config = criAtomEx_DefaultConfig();
        // Raised to the number of categories the settings file below defines.
        config.max_categories = kRows;
        if (!cuebench::StartCueLayer(config))
            return;
        AcfSpec s;
        s.voiceLimitGroups = {{"g", 1}};
        for (int i = 0; i < kRows; ++i) {
            char name[32];
            // The number rises by 7 a row and ends at 499 * 7 = 3493, so the modulo never wraps
            // and the names are distinct. Row 30 gives "Control_0210_e".
            std::snprintf(name, sizeof(name), "Control_%04d_%c", i * 7 % 10000, 'a' + i % 26);
            names.push_back(name);
        }
        std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return std::strcmp(a.c_str(), b.c_str()) < 0;
        });
        for (int i = 0; i < kRows; ++i) {
            s.aisacControlNames.push_back({names[static_cast<std::size_t>(i)], static_cast<std::uint16_t>(i)});
            s.categoryNames.push_back({names[static_cast<std::size_t>(i)], static_cast<std::uint16_t>(i)});
            s.categories.push_back({static_cast<std::uint32_t>(i), 0});
            // Pointers are taken only now that names is sorted and complete. Sorting or growing it
            // later could move the characters of short strings and leave these dangling.
            sorted.push_back(names[static_cast<std::size_t>(i)].c_str());
        }
        const Bytes image = BuildAcf(s);
        ok = criAtomEx_RegisterAcfData(image.data(), static_cast<std::int32_t>(image.size()), nullptr, 0);
    }
};

cRuntime& Runtime()
{
    cRuntime& runtime = benchsupport::Shared<cRuntime>();
    return runtime;
}

// The names in a fixed scattered order, so each look-up walks its own path.
const std::string& NameAt(std::size_t i)
{
    const cRuntime& r = Runtime();
    // 263 shares no factor with 500, so 500 successive calls visit each name once: rows 0, 263,
    // 26, 289 and so on.
    return r.names[(i * 263) % r.names.size()];
}

void BM_AisacControlByName(benchmark::State& state)
{
    // After SkipWithError the loop below does not run its body, so NameAt is not reached with an
    // empty name list, where its modulo would divide by zero.
    if (!Runtime().ok)
        state.SkipWithError("runtime did not start");
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(AcfGetAisacControlId(NameAt(i++).c_str()));
}
BENCHMARK(BM_AisacControlByName);

void BM_CategoryByName(benchmark::State& state)
{
    const AcfTables* t = AcfGetTables();
    if (!Runtime().ok || !t)
        state.SkipWithError("runtime did not start");
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(t->FindCategoryByName(NameAt(i++).c_str()));
}
BENCHMARK(BM_CategoryByName);

void BM_LowerBoundSameNames(benchmark::State& state)
{
    const std::vector<const char*>& sorted = Runtime().sorted;
    std::size_t i = 0;
    for (auto _ : state) {
        const char* name = NameAt(i++).c_str();
        auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                   [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        // The equality test makes this a full look-up, since lower_bound alone also returns a
        // position for an absent name. The result is the row, or -1.
        benchmark::DoNotOptimize(it != sorted.end() && std::strcmp(*it, name) == 0 ? it - sorted.begin() : -1);
    }
}
BENCHMARK(BM_LowerBoundSameNames);

void BM_FullServerPassNoPlayers(benchmark::State& state)
{
    if (!Runtime().ok)
        state.SkipWithError("runtime did not start");
    // With no players made here, the gap between this and BM_AtomOnlyPass is what the full pass
    // costs on top while idle.
    for (auto _ : state)
        AtomExServerFull();
}
BENCHMARK(BM_FullServerPassNoPlayers);

void BM_AtomOnlyPass(benchmark::State& state)
{
    if (!Runtime().ok)
        state.SkipWithError("runtime did not start");
    for (auto _ : state)
        AtomServerPass();
}
BENCHMARK(BM_AtomOnlyPass);

} // namespace
