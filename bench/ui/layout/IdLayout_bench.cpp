// Binding a layout file (the check of every table, pattern, scene, node and
// block) beside a copy of its bytes, and the cache's pump over 128 idle
// entries beside a walk that reads one word of each.

#include "fixtures/Ef2Writer.h"
#include "fixtures/IddWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "render/cFixedList.h"
#include "ui/layout/IdDataManager.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace fixtures;

constexpr int kScenes = 64;
constexpr int kNodes = 1000;
constexpr int kPatterns = 200;

// 64 scenes sharing 1,000 nodes (every fiftieth with a position block,
// every fifth with a pattern block), 200 patterns of four cells on a bank
// of eight textures: about 290 KB, most of it node headers and blocks.
const Bytes& LargeLayout()
{
    // Built once, on the first call, and kept until the program ends. BM_IddBind and BM_IddCopy
    // therefore work on the same bytes, and neither should build them inside its timed loop.
    static const Bytes bytes = [] {
        IddSpec spec;
        std::vector<std::array<std::uint32_t, 2>> sizes(8, {16, 16});
        spec.textureBank = IddTestBank(sizes);
        for (int p = 0; p < kPatterns; ++p) {
            IddPattern pattern{static_cast<std::uint16_t>(p), {}};
            // The four cells take neighbouring textures and wrap at eight: pattern 6 uses 6, 7, 0
            // and 1.
            for (int c = 0; c < 4; ++c)
                pattern.cells.push_back({static_cast<std::uint8_t>(c), static_cast<std::uint16_t>((p + c) % 8)});
            spec.patterns.push_back(pattern);
        }
        for (int s = 0; s < kScenes; ++s) {
            IddScene scene{static_cast<std::uint32_t>(s), {}, {}};
            // Multiplying before dividing spreads the nodes without loss: scene 0 takes nodes 0 to
            // 14 (1000 / 64 = 15), scene 1 takes 15 to 30, and the last scene ends at exactly
            // 1000. Each scene has 15 or 16.
            const int first = s * kNodes / kScenes, last = (s + 1) * kNodes / kScenes;
            for (int i = first; i < last; ++i) {
                IddNode node;
                // Numbers start at 1 in each scene while self starts at 0. The first node is the
                // root with parent -1, and the others name index 0 as their parent.
                node.number = static_cast<std::uint32_t>(i - first + 1);
                node.parent = i == first ? -1 : 0;
                node.self = static_cast<std::int16_t>(i - first);
                if (i % 50 == 0)
                    node.blocks[Idd::kBlockC] = IddPositionBlockSpec{}.Image();
                // 200 nodes pass this test, and since i is a multiple of 5 they name 40 different
                // patterns, 0 to 195 in steps of five. Every node with a position block gets a
                // pattern block as well.
                if (i % 5 == 0)
                    node.blocks[Idd::kBlockA] = IddPatternBlockSpec{static_cast<std::uint16_t>(i % kPatterns)}.Image();
                scene.nodes.push_back(node);
            }
            spec.scenes.push_back(scene);
        }
        return WriteIdd(spec).bytes;
    }();
    return bytes;
}

void BM_IddBind(benchmark::State& state)
{
    const Bytes& file = LargeLayout();
    for (auto _ : state) {
        // A new entry each pass makes Bind start from nothing; building and destroying the entry
        // is part of the measured time.
        IdDataEntry entry;
        entry.kind = kIdKindGauge;
        benchmark::DoNotOptimize(entry.Bind(file.data(), file.size()));
        benchmark::DoNotOptimize(entry.scenes.Table());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_IddBind);

void BM_IddCopy(benchmark::State& state)
{
    const Bytes& file = LargeLayout();
    // The vector zeroes its memory here, so the target's pages have been written once before the
    // timed copy.
    std::vector<std::uint8_t> to(file.size());
    for (auto _ : state) {
        std::memcpy(to.data(), file.data(), file.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_IddCopy);

// A cache filled to its limits: one layout buffer registered under every layout number, and one
// effect bank with a texture for each effect entry. The destructor's body runs before the members
// are destroyed, so the cache stops while the layout and effects bytes it was given still exist,
// and the heap goes after it.
struct cCache {
    Hw::cHeapSystem heap;
    Bytes layout = WriteIdd(SampleIdd()).bytes;
    Bytes effects;
    cCache()
    {
        heap.Create(8 << 20);
        IdDataManager::Startup(&heap);
        for (int n = 0; n < IdDataManager::kLayoutEntries; ++n)
            IdDataManager::RegisterData(kIdKindSubScreen, n, layout.data(), layout.size());
        Ef2Spec bank;
        for (std::uint32_t k = 0; k < IdDataManager::kEffectEntries; ++k)
            bank.textures.push_back({k, IddTestBank({{4, 4}})});
        effects = BuildEf2(bank);
        IdDataManager::AddEffectBank(effects.data(), effects.size());
    }
    ~cCache()
    {
        IdDataManager::Shutdown();
        heap.Destroy();
    }
};

void BM_PumpIdle(benchmark::State& state)
{
    cCache cache;
    // BM_WalkIdle walks 128 entries, so the two results compare only if the cache holds as many.
    // No return is needed: after this error the loop below runs no passes.
    if (IdDataManager::CountEntries(0) + IdDataManager::CountEntries(1) != 128)
        state.SkipWithError("the cache does not hold 128 entries");
    for (auto _ : state)
        IdDataManager::Update();
}
BENCHMARK(BM_PumpIdle);

// The floor: one walk over 128 entries in a fixed list, one word read each.
void BM_WalkIdle(benchmark::State& state)
{
    Hw::cHeapSystem heap;
    heap.Create(1 << 20);
    std::vector<IdDataEntry*> entries;
    {
        // The list lives in an inner scope so that it is destroyed before the heap it was created
        // on. The entries are deleted separately, through the vector.
        cFixedList list;
        list.Create(128, &heap);
        for (int i = 0; i < 128; ++i) {
            entries.push_back(Hw::New<IdDataEntry>(&heap));
            // With every count at 1 the sum is 128 on each pass.
            entries.back()->refCount = 1;
            list.Insert(list.End(), entries.back());
        }
        for (auto _ : state) {
            std::int32_t sum = 0;
            for (cFixedList::cNode* n = list.Begin(); n != list.End(); n = n->next)
                sum += static_cast<const IdDataEntry*>(n->value)->refCount;
            benchmark::DoNotOptimize(sum);
        }
    }
    for (IdDataEntry* e : entries)
        Hw::Delete(e);
    heap.Destroy();
}
BENCHMARK(BM_WalkIdle);

} // namespace
