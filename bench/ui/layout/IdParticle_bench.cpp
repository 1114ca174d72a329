// Particle emission: SpawnParticles of 256 from a plain emitter and from a
// converging one (lifetime 60, and 600 for the report), beside a memcpy of
// 256 node records; the particles are retired and purged outside the
// timing.

#include "fixtures/IddWriter.h"
#include "hw/memory/HwHeapOs.h"
#include "render/cFixedList.h"
#include "ui/layout/IdDataManager.h"
#include "ui/layout/IdNodeRecord.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/layout/cIdWorkBase.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace fixtures;
namespace M = IdWorkManager;

constexpr int kParticles = 256;
constexpr int kEmitterScene = 10;

// Holds a layout of one emitter node and the group built from it. file is a member because the
// registration gets a pointer to its bytes, and the destructor stops both managers before the
// members go. ok becomes true only when the group was made and its emitter found.
struct cParticleFrame {
    Hw::cHeapSystem heap;
    Bytes file;
    int group = -1;
    cIdWorkBase* emitter = nullptr;
    bool ok = false;

    // One emitter: type 0 (plain particles) or type 5 with the converging
    // motion of `lifetime` frames.
    cParticleFrame(bool converging, std::uint16_t lifetime)
    {
        if (heap.Create(64 << 20) != 1 || IdDataManager::Startup(&heap) != 1)
            return;
        IddNode n;
        n.number = 1;
        n.flags = Idd::kNodeEmitter;
        n.type = converging ? 5 : 0;
        // type and this value switch together; the speed, radius and pull below are written for a
        // plain emitter too.
        n.typeShorts[0] = converging ? 1 : 0;
        n.typeFloats[0] = 2.0f;   // speed
        n.typeFloats[2] = 50.0f;  // radius
        n.typeFloats[3] = 0.01f;  // pull
        IddEmitterBlockSpec h;
        h.count = 255;  // a byte: the spawn below asks for kParticles itself
        h.lifetime = lifetime;
        h.velocityFactor = {0.98f, 0.98f, 1.0f};
        n.blocks[Idd::kBlockH] = h.Image();
        IddSpec spec;
        spec.scenes = {{kEmitterScene, {n}, {}}};
        file = WriteIdd(spec).bytes;
        if (IdDataManager::RegisterData(kIdKindSubScreen, 1, file.data(), file.size()) != 1 || M::Startup(&heap) != 1)
            return;
        ok = M::CreateGroup(&group, 0, M::kListObjects, 72, kIdKindSubScreen, 1, kEmitterScene, 0, 0xFFFFFFFFu, 0) ==
             1;
        // The emitter is looked up by its node number, 1, and only if CreateGroup reported
        // success.
        emitter = ok ? M::FindObject(group, 1) : nullptr;
        ok = ok && emitter != nullptr;
    }
    ~cParticleFrame()
    {
        M::Shutdown();
        IdDataManager::Shutdown();
        heap.Destroy();
    }
    // Brings the list back to the emitter alone. Without it each pass would leave 256 more objects
    // behind, and later passes would spawn into an ever longer list.
    void Purge()
    {
        const cFixedList* l = M::GetList(M::kListObjects);
        // The walk reads n->next after Retire, so it relies on Retire leaving the links in place;
        // taking objects off the list is left to PurgeDead, after the walk.
        for (cFixedList::cNode* n = l->Begin(); n != l->End(); n = n->next) {
            auto* o = static_cast<cIdWorkBase*>(n->value);
            if (o != emitter)
                o->Retire();
        }
        M::PurgeDead(M::kListObjects);
        M::PurgeDead(M::kListObjects);
    }
};

// Shared body of the three spawn benchmarks, which differ only in emitter type and lifetime. Only
// SpawnParticles is timed; the count check and the purge run while the clock is paused.
void SpawnBench(benchmark::State& state, bool converging, std::uint16_t lifetime)
{
    cParticleFrame frame(converging, lifetime);
    if (!frame.ok) {
        state.SkipWithError("no layout frame");
        return;
    }
    for (auto _ : state) {
        const int made = M::SpawnParticles(M::kListObjects, frame.emitter, kParticles);
        benchmark::DoNotOptimize(made);
        state.PauseTiming();
        // The item rate below assumes 256 particles per pass, so a smaller spawn is reported as an
        // error instead of counting as a faster one.
        if (made != kParticles)
            state.SkipWithError("fewer particles");
        frame.Purge();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}

void BM_SpawnPlain(benchmark::State& state)
{
    SpawnBench(state, false, 60);
}
BENCHMARK(BM_SpawnPlain);

void BM_SpawnConverging60(benchmark::State& state)
{
    SpawnBench(state, true, 60);
}
BENCHMARK(BM_SpawnConverging60);

// Only the lifetime differs from BM_SpawnConverging60, ten times as long, so the gap between the
// two shows what lifetime adds to a spawn.
void BM_SpawnConverging600(benchmark::State& state)
{
    SpawnBench(state, true, 600);
}
BENCHMARK(BM_SpawnConverging600);

void BM_CopyNodeRecords(benchmark::State& state)
{
    std::vector<IdNodeRecord> from(kParticles), to(kParticles);
    for (auto _ : state) {
        // Copies just the kNodeSize node bytes, one record at a time, as the floor for 256
        // particles.
        for (int i = 0; i < kParticles; ++i)
            std::memcpy(to[static_cast<std::size_t>(i)].node, from[static_cast<std::size_t>(i)].node,
                        IdNodeRecord::kNodeSize);
        // Together with the clobber this makes the copied bytes count as used, so the compiler
        // can't drop the loop.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_CopyNodeRecords);

} // namespace
