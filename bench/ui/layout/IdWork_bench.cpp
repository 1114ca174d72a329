// Layout objects: a scalar key track of 32 smooth keys and a position track
// (smooth key curve over a smooth point path) beside a plain lerp of two
// keys; the pattern look-up over 32 cached layouts of 200 patterns, hit and
// repeated miss, beside a linear scan of the same 6,400 ids in one array.

#include "file/archive/ByteLoad.h"
#include "fixtures/IddWriter.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/ref/RefBackend.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdPatternRef.h"
#include "ui/layout/LayoutBenchWorld.h"
#include "ui/layout/cIdWorkBase.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using namespace fixtures;

constexpr std::uint32_t kKeys = 32;
constexpr std::uint32_t kFrameStep = 10;
constexpr std::uint32_t kLastFrame = (kKeys - 1) * kFrameStep;
// The clocks: a playing object's, one frame on at each evaluation through
// the whole track, or scattered over it, so that no search starts where
// the last one ended.
constexpr int kClocks = 64;

float PlayingClock(int i)
{
    return static_cast<float>(i % static_cast<int>(kLastFrame)) + 0.25f;
}

float ScatteredClock(int i)
{
    return static_cast<float>((i * 37) % kClocks) * static_cast<float>(kLastFrame) / kClocks + 0.25f;
}

struct cTrackNode {
    IddImage image;
    IdNodeRecord record;
    std::unique_ptr<cIdWorkBase> work = std::make_unique<cIdWorkBase>();

    explicit cTrackNode(const IddNode& node)
    {
        IddSpec spec;
        spec.scenes = {{1, {node}, {}}};
        image = WriteIdd(spec);
        record.Clear();
        record.Fill(image.bytes.data() + image.nodes[0][0], 1);
        work->lifeFlags |= cIdWorkBase::kAlive;
        work->BindNode(&record);
        work->SetPlayMode(cIdWorkBase::kStop);
        work->SetPlayMode(cIdWorkBase::kPlay);
    }
};

IddNode RotationNode()
{
    IddRotationBlockSpec e;
    e.flags[2] = Idd::kTrackKeysOn | Idd::kTrackSmooth;
    for (std::uint32_t k = 0; k < kKeys; ++k)
        e.keys[2].push_back({90.0f * std::sin(0.4f * static_cast<float>(k)), k * kFrameStep});
    IddNode n;
    n.blocks[Idd::kBlockE] = e.Image();
    return n;
}

IddNode PathNode()
{
    IddPositionBlockSpec c;
    c.flags = Idd::kTrackKeysOn;
    for (std::uint32_t k = 0; k < kKeys; ++k) {
        c.keys.push_back({static_cast<float>(k) * 0.96f, k * kFrameStep});
        const float a = 0.3f * static_cast<float>(k);
        c.points.push_back({100.0f * std::cos(a), 100.0f * std::sin(a), 0.0f, 1.0f});
    }
    IddNode n;
    n.blocks[Idd::kBlockC] = c.Image();
    return n;
}

template <float (*Clock)(int)>
void BM_ScalarTrackSmooth32(benchmark::State& state)
{
    cTrackNode node(RotationNode());
    cIdWorkBase& w = *node.work;
    int i = 0;
    for (auto _ : state) {
        w.rotationClocks[2] = Clock(i++);
        w.EvalRotationTrack(2);
        benchmark::DoNotOptimize(w.rotationOffsets[2]);
    }
}
BENCHMARK_TEMPLATE(BM_ScalarTrackSmooth32, PlayingClock);
BENCHMARK_TEMPLATE(BM_ScalarTrackSmooth32, ScatteredClock);

template <float (*Clock)(int)>
void BM_PositionTrackSmooth32(benchmark::State& state)
{
    cTrackNode node(PathNode());
    cIdWorkBase& w = *node.work;
    int i = 0;
    for (auto _ : state) {
        w.positionClock = Clock(i++);
        w.EvalPositionTrack();
        benchmark::DoNotOptimize(w.pathValue);
    }
}
BENCHMARK_TEMPLATE(BM_PositionTrackSmooth32, PlayingClock);
BENCHMARK_TEMPLATE(BM_PositionTrackSmooth32, ScatteredClock);

// The floor: the two keys around the clock (found by index, the frames
// evenly spaced) read from the same block and lerped.
template <float (*Clock)(int)>
void BM_LerpTwoKeys(benchmark::State& state)
{
    cTrackNode node(RotationNode());
    const std::uint8_t* keys = node.record.Block(Idd::kBlockE) + IdRotationBlock::kKeys + 2 * IdRotationBlock::kTrackSize;
    int i = 0;
    for (auto _ : state) {
        const float clock = Clock(i++);
        const std::uint32_t k = static_cast<std::uint32_t>(clock) / kFrameStep;
        const std::uint8_t* a = keys + 8 * k;
        const float t0 = static_cast<float>(ByteLoad::LE32(a + 4)), t1 = static_cast<float>(ByteLoad::LE32(a + 12));
        const float u = (clock - t0) / (t1 - t0);
        const float v = (1.0f - u) * ByteLoad::LEF32(a) + u * ByteLoad::LEF32(a + 8);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK_TEMPLATE(BM_LerpTwoKeys, PlayingClock);
BENCHMARK_TEMPLATE(BM_LerpTwoKeys, ScatteredClock);

constexpr int kLayouts = IdDataManager::kLayoutEntries;
constexpr int kPatterns = 200;
constexpr int kIds = kLayouts * kPatterns;

// 32 layouts of 200 one-cell patterns (layout n has ids 200n to 200n + 199)
// registered with the cache over the reference backend's texture banks.
struct cPatternCache : cLayoutBenchWorld {
    bool ok = false;

    cPatternCache() : cLayoutBenchWorld(8 << 20, 8 << 20)
    {
        for (int l = 0; l < kLayouts; ++l) {
            IddSpec spec;
            spec.textureBank = IddTestBank({{4, 4}});
            for (int p = 0; p < kPatterns; ++p)
                spec.patterns.push_back({static_cast<std::uint16_t>(l * kPatterns + p), {{0, 0}}});
            if (!Register(kIdKindSubScreen, l, std::move(spec)))
                return;
        }
        ok = true;
    }
};

std::uint16_t IdAt(int i)
{
    return static_cast<std::uint16_t>((static_cast<std::uint32_t>(i) * 2654435761u >> 8) % kIds);
}

void BM_BindPatternHit(benchmark::State& state)
{
    cPatternCache cache;
    if (!cache.ok) {
        state.SkipWithError("no cache");
        return;
    }
    IdPatternRef ref;
    int i = 0;
    for (auto _ : state) {
        const std::uint16_t id = IdAt(i++);
        benchmark::DoNotOptimize(IdDataManager::BindPattern(ref, id, kIdKindSubScreen, id / kPatterns));
    }
    ref.Release();
}
BENCHMARK(BM_BindPatternHit);

void BM_BindPatternRepeatedMiss(benchmark::State& state)
{
    cPatternCache cache;
    if (!cache.ok) {
        state.SkipWithError("no cache");
        return;
    }
    IdPatternRef ref;
    for (auto _ : state)
        benchmark::DoNotOptimize(IdDataManager::BindPattern(ref, kIds + 1, kIdKindSubScreen, 0));
}
BENCHMARK(BM_BindPatternRepeatedMiss);

// A miss that walks: each look-up asks for another missing pattern.
void BM_BindPatternMiss(benchmark::State& state)
{
    cPatternCache cache;
    if (!cache.ok) {
        state.SkipWithError("no cache");
        return;
    }
    IdPatternRef ref;
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(
            IdDataManager::BindPattern(ref, static_cast<std::uint16_t>(kIds + 1 + (i++ & 1)), kIdKindSubScreen, 0));
}
BENCHMARK(BM_BindPatternMiss);

// The floor: the same ids in one array, scanned from the start.
void BM_ScanIds(benchmark::State& state)
{
    std::vector<std::uint16_t> ids(kIds);
    for (int k = 0; k < kIds; ++k)
        ids[k] = static_cast<std::uint16_t>(k);
    int i = 0;
    for (auto _ : state) {
        const std::uint16_t id = IdAt(i++);
        int at = 0;
        while (at < kIds && ids[at] != id)
            ++at;
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_ScanIds);

} // namespace
