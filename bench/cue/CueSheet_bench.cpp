// Cue look-ups by id and by name in a sheet of 5,000 cues, each against
// std::lower_bound over the same keys (goal: within 1.5x), and loading the
// sheet from memory against a memcpy of its image.

#include "CueBench.h"
#include "cue/CriAtom.h"
#include "cue/CriAtomEx.h"
#include "cue/CriAtomExAcb.h"
#include "fixtures/AcbWriter.h"
#include "platform/kit/Kit.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Compares cue look-ups in a loaded sheet of 5,000 cues with binary searches over the same keys,
// and loading the sheet with copying its bytes. The shared sheet is built once: the image comes
// from the spec, is loaded, and the spec's ids and names are then copied out as keys. The look-up
// benchmarks walk the same scattered index list, so each pair faces an equal sequence of keys and
// equal loop overhead.
constexpr int kCues = 5000;

struct cSheet {
    // The initializers run in declaration order, so spec must stay ahead of image, and image ahead
    // of second.
    fixtures::AcbSpec spec = fixtures::AcbLargeSpec(kCues);
    fixtures::Bytes image = fixtures::BuildAcb(spec);
    // A separate copy for BM_LoadFromMemory, so its repeated loads do not work on the bytes behind
    // acb, which stays loaded meanwhile.
    fixtures::Bytes second = image;
    CriAtomExAcbHn acb = nullptr;
    std::vector<std::uint32_t> ids;
    std::vector<std::string> names;
    std::vector<const char*> sortedNames;
    // Keys in a scattered order, every one present.
    std::vector<std::uint32_t> order;

    cSheet()
    {
        Kit::SuppressWarnings(true);
        cuebench::StartCueLayer();
        acb = criAtomExAcb_LoadAcbData(image.data(), static_cast<std::int32_t>(image.size()), nullptr, nullptr,
                                       nullptr, 0);
        // The ids keep the spec's order and are not sorted here. BM_IdLowerBound therefore depends
        // on the spec listing its cues by ascending id.
        for (const auto& c : spec.cues)
            ids.push_back(c.id);
        for (const auto& n : spec.cueNames)
            names.push_back(n.first);
        // A second loop, because the pointers are valid only once names has stopped growing.
        for (const std::string& n : names)
            sortedNames.push_back(n.c_str());
        std::sort(sortedNames.begin(), sortedNames.end(),
                  [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        for (std::uint32_t i = 0; i < kCues; ++i)
            order.push_back((i * 2654435761u) % kCues);
    }
};

cSheet& Sheet()
{
    cSheet& s = benchsupport::Shared<cSheet>();
    return s;
}

void BM_CueIndexById(benchmark::State& state)
{
    cSheet& s = Sheet();
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(s.acb);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->CueIndexById(static_cast<std::int32_t>(s.ids[s.order[i]])));
        // Wraps with a comparison, which spares the timed loop a division. The other look-up loops
        // do the same, so the overhead is alike on both sides.
        i = i + 1 == s.order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_CueIndexById);

void BM_IdLowerBound(benchmark::State& state)
{
    cSheet& s = Sheet();
    std::size_t i = 0;
    for (auto _ : state) {
        const auto at = std::lower_bound(s.ids.begin(), s.ids.end(), s.ids[s.order[i]]);
        benchmark::DoNotOptimize(at);
        i = i + 1 == s.order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_IdLowerBound);

void BM_CueIndexByName(benchmark::State& state)
{
    cSheet& s = Sheet();
    const CriAtomTblCsb* t = criAtomExAcb_GetTables(s.acb);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(t->CueIndexByName(s.names[s.order[i]].c_str()));
        i = i + 1 == s.order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_CueIndexByName);

void BM_NameLowerBound(benchmark::State& state)
{
    cSheet& s = Sheet();
    std::size_t i = 0;
    for (auto _ : state) {
        // The key's characters come from names, the same strings that sortedNames points to, so a
        // hit ends up comparing a string with itself.
        const char* key = s.names[s.order[i]].c_str();
        const auto at = std::lower_bound(s.sortedNames.begin(), s.sortedNames.end(), key,
                                         [](const char* a, const char* b) { return std::strcmp(a, b) < 0; });
        benchmark::DoNotOptimize(at);
        i = i + 1 == s.order.size() ? 0 : i + 1;
    }
}
BENCHMARK(BM_NameLowerBound);

void BM_LoadFromMemory(benchmark::State& state)
{
    cSheet& s = Sheet();
    for (auto _ : state) {
        CriAtomExAcbHn acb = criAtomExAcb_LoadAcbData(s.second.data(), static_cast<std::int32_t>(s.second.size()),
                                                      nullptr, nullptr, nullptr, 0);
        // SkipWithError does not leave a loop that is already running, so the break is needed to
        // stop before the null handle is released.
        if (!acb) {
            state.SkipWithError("the sheet does not load");
            break;
        }
        // Released within the timed loop, so the figure covers a load and its release, and at most
        // one extra sheet is alive at a time.
        criAtomExAcb_Release(acb);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.second.size()));
}
BENCHMARK(BM_LoadFromMemory);

void BM_MemcpyImage(benchmark::State& state)
{
    cSheet& s = Sheet();
    // Allocated and zeroed before the loop, so the timing leaves out the cost of first touching
    // the memory. The size equals that of second, which lets the two byte rates be compared
    // directly.
    std::vector<std::uint8_t> to(s.image.size());
    for (auto _ : state) {
        std::memcpy(to.data(), s.image.data(), s.image.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(s.image.size()));
}
BENCHMARK(BM_MemcpyImage);

} // namespace
