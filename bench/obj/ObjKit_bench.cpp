// The shared kit's hot paths against their bare forms: the action tables
// against a direct call of the same check and body (goal: at most 1.2x),
// and 40 enemies asking the airborne family count and the closer-target
// count on the snapshot against one bare pass each over the same positions
// (goal: at most 1.5x).

#include "hw/memory/HwHeapOs.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/TargetManager.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times two shared object services against hand-written equivalents. The first pair runs one
// object through the action tables, then calls its check, body and sequence events directly; it
// needs just a heap. The second pair builds a crowd through the object factory, snapshots it as
// targets, and asks for counts 40 times per iteration, against loops over plain position arrays.
// This class is the object in both pairs, and a failed setup skips the benchmark.
class cDispatched : public cGameObj {
public:
    int Init() override { return 1; }
    // Out of line, as a class's bodies are.
    [[gnu::noinline]] void Check() { checks += step; }
    // The step cycles through 0 to 7, with 7 going back to 0, so the next check adds a changing
    // value.
    [[gnu::noinline]] void Body() { step = (step + 1) & 7; }
    int checks = 0;
};

using Table = ObjActionTable<cDispatched, 8>;
// The eight entries are identical, so the action number affects the lookup but not the work done.
constinit const Table::Handler kCheck[8] = {&cDispatched::Check, &cDispatched::Check, &cDispatched::Check,
                                            &cDispatched::Check, &cDispatched::Check, &cDispatched::Check,
                                            &cDispatched::Check, &cDispatched::Check};
constinit const Table::Handler kExec[8] = {&cDispatched::Body, &cDispatched::Body, &cDispatched::Body,
                                           &cDispatched::Body, &cDispatched::Body, &cDispatched::Body,
                                           &cDispatched::Body, &cDispatched::Body};

struct cHeap {
    Hw::cHeapSystem heap;
    // This initializer uses the heap, which therefore has to be declared before it.
    bool ready = heap.Create(4u << 20) == 1;
    ~cHeap() { heap.Destroy(); }
};

void BM_ObjActionTable(benchmark::State& state)
{
    cHeap h;
    cDispatched* o = h.ready ? ObjNew<cDispatched>(&h.heap) : nullptr;
    if (o == nullptr) {
        state.SkipWithError("no heap");
        return;
    }
    // The action must stay within 0 to 7, the entries of the two tables.
    o->action = 3;
    for (auto _ : state) {
        Table::Run(*o, kCheck, kExec);
        benchmark::DoNotOptimize(o->step);
    }
    // The object lives in the heap, so it is destroyed before the heap's own destructor runs on
    // return.
    o->Destroy(true);
}
BENCHMARK(BM_ObjActionTable);

void BM_DirectCallOfTheSameBodies(benchmark::State& state)
{
    cHeap h;
    cDispatched* o = h.ready ? ObjNew<cDispatched>(&h.heap) : nullptr;
    if (o == nullptr) {
        state.SkipWithError("no heap");
        return;
    }
    o->action = 3;
    for (auto _ : state) {
        o->Check();
        o->Body();
        ObjFireSeqEvents(*o);
        benchmark::DoNotOptimize(o->step);
    }
    o->Destroy(true);
}
BENCHMARK(BM_DirectCallOfTheSameBodies);

// 40 enemies and 80 other targets in the main list, snapshotted.
constexpr int kEnemies = 40, kTargets = 120;
constexpr std::uint32_t kTargetId = 0x80000;

cObj* CreateTarget(cObjHeap& heap)
{
    return ObjNew<cDispatched>(heap.GetHeap());
}

// The factory is given this row's address, so the row has static storage and is withdrawn in the
// crowd's destructor.
ObjFactoryRow gRow{kTargetId, CreateTarget, 0};

struct cCrowd {
    Hw::cHeapSystem heap;
    std::vector<cObj*> objects;
    std::vector<float> x, y, z;
    bool ready = false;
    cCrowd()
    {
        // The row has to be registered before Create below asks for its id.
        ObjFactorySetExtraRows(&gRow, 1);
        ready = heap.Create(64u << 20) == 1 && ObjManager::Init(&heap) == 1;
        for (int i = 0; ready && i < kTargets; ++i) {
            cObj* o = ObjManager::Create(kTargetId, nullptr, -1);
            if (o == nullptr) {
                ready = false;
                break;
            }
            // Targets stand in rows of 11: target 25 is at x 3, z 2, and the last, 119, at x 9, z
            // 10.
            o->Position() = D3DXVECTOR4(static_cast<float>(i % 11), 0.0f, static_cast<float>(i / 11), 1.0f);
            o->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
            // Flags, hit points and position are set before the snapshot, which is taken once and
            // not renewed in the timed loop.
            static_cast<cGameObj*>(o)->hp = 10;
            objects.push_back(o);
            x.push_back(o->Position().x);
            y.push_back(o->Position().y);
            z.push_back(o->Position().z);
        }
        if (ready)
            ObjManager::SnapshotTargets();
    }
    ~cCrowd()
    {
        // The manager shuts down first, while the heap that it was started on still exists.
        ObjManager::Shutdown();
        ObjFactorySetExtraRows(nullptr, 0);
        heap.Destroy();
    }
};

void BM_FortyEnemiesAskTheSnapshotCounts(benchmark::State& state)
{
    cCrowd crowd;
    if (!crowd.ready) {
        state.SkipWithError("no crowd");
        return;
    }
    // The last target plays the player, so it is not among the 40 askers at the front of the list.
    cObj* player = crowd.objects.back();
    for (auto _ : state) {
        int sum = 0;
        for (int e = 0; e < kEnemies; ++e)
            sum += TargetManager::CountAirborneFamily() + TargetManager::CountCloserTargets(crowd.objects[e], player);
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FortyEnemiesAskTheSnapshotCounts);

void BM_FortyBarePassesOverThePositions(benchmark::State& state)
{
    cCrowd crowd;
    if (!crowd.ready) {
        state.SkipWithError("no crowd");
        return;
    }
    const D3DXVECTOR4 at = crowd.objects.back()->Position();
    const int n = static_cast<int>(crowd.x.size());
    for (auto _ : state) {
        int sum = 0;
        for (int e = 0; e < kEnemies; ++e) {
            const D3DXVECTOR4& p = crowd.objects[e]->Position();
            // The limit is the asker's own squared distance to the player. Asker 0, at the origin,
            // gets 81 + 100 = 181.
            const float limit = (p.x - at.x) * (p.x - at.x) + (p.y - at.y) * (p.y - at.y) + (p.z - at.z) * (p.z - at.z);
            for (int i = 0; i < n; ++i) {
                const float dx = crowd.x[i] - at.x, dy = crowd.y[i] - at.y, dz = crowd.z[i] - at.z;
                // With "at most" as the test, the asker and the player are counted too. There is
                // no early exit, so an iteration makes 40 x 120 = 4,800 tests.
                sum += dx * dx + dy * dy + dz * dz <= limit ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FortyBarePassesOverThePositions);

} // namespace
