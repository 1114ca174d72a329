// Measuring a line of 1,000 glyph codes against a plain loop that sums the
// same advances, and one 200-glyph page laid out and typed at once: its
// glyph records alone, and with the layout runtime running, its 200 glyph
// objects made and given back (no graphics: untextured).

#include "fixtures/MesWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/mess/MessDataManager.h"
#include "ui/mess/MessKindTable.h"
#include "ui/mess/cMessPlayerHud.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

struct cBenchFiles {
    fixtures::Bytes common, own;

    explicit cBenchFiles(std::size_t glyphs)
    {
        MessDataManager::Startup();
        common = fixtures::BuildMes(fixtures::MesSampleSpec());
        fixtures::MesSpec spec = fixtures::MesSampleSpec();
        std::string text;
        for (std::size_t i = 0; i < glyphs; ++i)
            text += static_cast<char>('a' + i % 26);
        spec.texts = {fixtures::MesCodes(text)};
        own = fixtures::BuildMes(spec);
        MessDataManager::RegisterData(kMessCommon, 0, common.data(), common.size());
        MessDataManager::RegisterData(kMessRoom, 1, own.data(), own.size());
    }
    ~cBenchFiles() { MessDataManager::Shutdown(); }
};

constexpr int kMessage = kMessRoom << 28 | 1 << 16;

void BM_MeasureLine(benchmark::State& state)
{
    cBenchFiles files(1000);
    cMessPlayerHud player;
    player.CreatePageList();
    player.PlayAt(kMessage, 640, 360, 0, 0, 0, -1);
    for (auto _ : state) {
        float size = 1.0f, jitter = 0.0f, w = 0.0f, h = 0.0f;
        int glyphs = 0;
        benchmark::DoNotOptimize(player.MeasureLine(0, &size, &jitter, &w, &h, &glyphs));
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_MeasureLine);

// The floor: the same advances summed from a table built once.
void BM_SumAdvances(benchmark::State& state)
{
    cBenchFiles files(1000);
    const MessDataEntry* e = MessDataManager::Find(kMessCommon, 0);
    cMessText text;
    MessDataManager::Find(kMessRoom, 1)->file.Text(0, &text);
    for (auto _ : state) {
        float w = 0.0f;
        for (std::uint32_t i = 0; i < text.count; ++i) {
            MessGlyph g;
            e->file.Glyph(text.Code(i), &g);
            w += g.advance + MessSpacing(g.spacingClass);
        }
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_SumAdvances);

void BM_TypePage200(benchmark::State& state)
{
    cBenchFiles files(200);
    cMessPlayerHud player;
    player.CreatePageList();
    for (auto _ : state) {
        player.Release();
        player.Init();
        player.CreatePageList();
        player.PlayAt(kMessage, 640, 360, 1, 1, 0, -1);
        player.Step();
        benchmark::DoNotOptimize(player.Objects().size());
    }
}
BENCHMARK(BM_TypePage200);

void BM_TypePage200Objects(benchmark::State& state)
{
    Hw::cHeapSystem heap;
    if (heap.Create(32 << 20) != 1 || IdWorkManager::Startup(&heap) != 1) {
        state.SkipWithError("no layout runtime");
        return;
    }
    {
        cBenchFiles files(200);
        cMessPlayerHud player;
        player.CreatePageList();
        for (auto _ : state) {
            player.Release();
            IdWorkManager::PurgeDead(IdWorkManager::kListObjects);
            IdWorkManager::PurgeDead(IdWorkManager::kListObjects);
            player.Init();
            player.CreatePageList();
            player.PlayAt(kMessage, 640, 360, 1, 1, 0, -1);
            player.Step();
            benchmark::DoNotOptimize(player.GetGlyphGroup());
        }
        player.Release();
    }
    IdWorkManager::Shutdown();
    heap.Destroy();
}
BENCHMARK(BM_TypePage200Objects);

} // namespace
