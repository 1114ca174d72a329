// The target list's cone search over 512 entries without sight tests,
// beside a plain loop of the same distance and angle tests over the same
// objects; and the search from five threads at once.
#include "obj/TargetManager.h"

#include "hw/math/HwAngle.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/cGameObj.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr std::uint32_t kLockable = cObj::kFlagTargetable | cObj::kFlagAlwaysLockable;
constexpr float kRange = 40.0f;
constexpr float kWindow = 0.6f;

struct cSearchWorld {
    Hw::cHeapSystem heap;
    std::vector<cGameObj*> targets;
    cGameObj* searcher = nullptr;

    cSearchWorld()
    {
        heap.Create(64u << 20);
        TargetManager::Init();
        searcher = New(0, 0, 0);
        for (int i = 0; i < TargetManager::kCapacity; ++i) {
            const float a = 0.37f * static_cast<float>(i), r = 3.0f + static_cast<float>(i % 50);
            cGameObj* o = New(r * std::sin(a), 0.2f * static_cast<float>(i % 7), r * std::cos(a));
            o->flags.fetch_or(kLockable);
            o->hp = 10;
            o->objId = 0x20010;
            TargetManager::Add(o);
            targets.push_back(o);
        }
    }
    cGameObj* New(float x, float y, float z)
    {
        cGameObj* o = ObjNew<cGameObj>(&heap);
        o->Position() = D3DXVECTOR4(x, y, z, 1.0f);
        return o;
    }
};

cSearchWorld& World()
{
    cSearchWorld& world = benchsupport::Shared<cSearchWorld>();
    return world;
}

void BM_FindInCone(benchmark::State& state)
{
    cSearchWorld& w = World();
    for (auto _ : state)
        benchmark::DoNotOptimize(TargetManager::FindInCone(w.searcher, 0.3f, kWindow, kRange, nullptr, 0, 0, 0));
}
BENCHMARK(BM_FindInCone)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FindInCone)->Unit(benchmark::kMicrosecond)->Threads(5)->UseRealTime();

// The same tests written out over the objects: eligibility, origin and
// target through the inverse rotation, range and the heading (every target
// is always lockable, so the low-angle rule never applies).
void BM_PlainConeLoop(benchmark::State& state)
{
    cSearchWorld& w = World();
    for (auto _ : state) {
        const D3DXMATRIX& inverse = w.searcher->InverseRotationMatrix();
        const D3DXVECTOR3 p(w.searcher->Position().x, w.searcher->Position().y, w.searcher->Position().z);
        D3DXVECTOR3 origin;
        D3DXVec3TransformCoord(&origin, &p, &inverse);
        cGameObj* best = nullptr;
        float bestAngle = kWindow;
        for (cGameObj* o : w.targets) {
            if (o->IsRetired() || o->hp <= 0 || (o->flags.load() & kLockable) != kLockable)
                continue;
            D3DXVECTOR4 target;
            o->GetTargetPos(&target);
            const D3DXVECTOR3 t(target.x, target.y, target.z);
            D3DXVECTOR3 local;
            D3DXVec3TransformCoord(&local, &t, &inverse);
            const D3DXVECTOR3 d = local - origin;
            const float distanceSq = D3DXVec3LengthSq(&d);
            const float reach = o->aimFloatA + kRange;
            if (distanceSq > reach * reach)
                continue;
            const float angle = std::fabs(WrapAngle(0.3f - std::atan2(d.x, d.z)));
            if (angle <= bestAngle) {
                best = o;
                bestAngle = angle;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_PlainConeLoop)->Unit(benchmark::kMicrosecond);

} // namespace
