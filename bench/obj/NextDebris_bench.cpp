// The next-debris search over 40 live pieces beside a bare loop of the
// same 40 squared distances and two dot products each, in one run (goal:
// at most 1.5x).

#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwCriticalSection.h"
#include "hw/thread/HwThread.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kDebrisPieces = 40;

class cDebrisPieceObj : public cGameObj {
public:
    int Init() override { return 1; }
    void PreUpdate() override {}
    void Update() override {}
    void PostUpdate() override {}
};

struct cDebrisWorld {
    Hw::cHeapSystem heap;
    cDebrisPieceObj* player = nullptr;
    std::vector<cDebrisPieceObj*> pieces;
    bool ready = false;

    cDebrisWorld()
    {
        ready = ThreadStartup(kHwThreadCount) == 1 && heap.Create(16u << 20) == 1 && ObjManager::Init(&heap) == 1;
        if (!ready)
            return;
        player = ObjNew<cDebrisPieceObj>(ObjManager::Heap().GetHeap());
        player->objId = 0x10000;
        player->buildContext = &ObjManager::BuildContext();
        player->UpdateMatrices();
        gPlayer = player;
        // A fan ahead of the player, every piece upright and within reach.
        for (int i = 0; i < kDebrisPieces; ++i) {
            auto* o = ObjNew<cDebrisPieceObj>(ObjManager::Heap().GetHeap());
            const float a = -0.8f + 1.6f * float(i) / float(kDebrisPieces);
            const float r = 20.0f + float(i);
            o->objId = i % 2 == 0 ? 0x50135 : 0x5013c;
            o->buildContext = &ObjManager::BuildContext();
            o->Activate();
            o->Position() = D3DXVECTOR4(r * std::sin(a), 0.0f, r * std::cos(a), 1.0f);
            o->UpdateMatrices();
            HwLockGuard hold(ObjManager::Lock());
            ObjManager::List(kObjListMain).Insert(o, false);
            pieces.push_back(o);
        }
    }
    ~cDebrisWorld()
    {
        gPlayer = nullptr;
        if (player != nullptr)
            player->Destroy(true);
        ObjManager::Shutdown();
        heap.Destroy();
        ThreadShutdown();
    }
};

cDebrisWorld& DebrisWorld()
{
    static cDebrisWorld world;
    return world;
}

void BM_FindNextDebris(benchmark::State& state)
{
    cDebrisWorld& w = DebrisWorld();
    if (!w.ready) {
        state.SkipWithError("no heap or object manager");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjManager::FindNextDebris(w.pieces[0], 1.0471976f, 80.0f));
}
BENCHMARK(BM_FindNextDebris);

// The same with the nearest piece (after the asker) inactive: the search's
// worst case, which asks every candidate whether it is active.
void BM_FindNextDebrisNearestInactive(benchmark::State& state)
{
    cDebrisWorld& w = DebrisWorld();
    if (!w.ready) {
        state.SkipWithError("no heap or object manager");
        return;
    }
    w.pieces[1]->Deactivate();
    for (auto _ : state)
        benchmark::DoNotOptimize(ObjManager::FindNextDebris(w.pieces[0], 1.0471976f, 80.0f));
    w.pieces[1]->Activate();
}
BENCHMARK(BM_FindNextDebrisNearestInactive);

// The per-piece tests without the list walk: the squared distance, the
// heading's dot product and the up axes' dot product.
void BM_BareDebrisTests(benchmark::State& state)
{
    cDebrisWorld& w = DebrisWorld();
    if (!w.ready) {
        state.SkipWithError("no heap or object manager");
        return;
    }
    const float reach2 = 80.0f * 80.0f, least = std::cos(1.0471976f);
    for (auto _ : state) {
        const D3DXVECTOR4& p = w.player->Position();
        const D3DXMATRIX& own = w.player->RotationMatrix();
        const cGameObj* best = nullptr;
        float bestD2 = reach2;
        for (auto it = w.pieces.rbegin(); it != w.pieces.rend(); ++it) {
            cDebrisPieceObj* o = *it;
            const D3DXVECTOR4& q = o->Position();
            const float dx = q.x - p.x, dy = q.y - p.y, dz = q.z - p.z;
            const float d2 = dx * dx + dy * dy + dz * dz;
            if (d2 > bestD2 || d2 == 0.0f)
                continue;
            const float ahead = (dx * own._31 + dz * own._33) / std::sqrt(dx * dx + dz * dz);
            const D3DXMATRIX& m = o->RotationMatrix();
            if (ahead < least || m._21 * own._21 + m._22 * own._22 + m._23 * own._23 < least)
                continue;
            bestD2 = d2;
            best = o;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_BareDebrisTests);

} // namespace
