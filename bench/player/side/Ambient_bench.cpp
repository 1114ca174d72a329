// Thirty ambient creatures' visibility and path steps (UpdateVisibility and
// NextPathPoint) beside a bare loop of the same eye and path distances over
// the same points (goal: at most 2x, under 50 us).

#include "player/side/SummonedBodies.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "demodata/DemoAmbient.h"
#include "file/FileRegistry.h"
#include "fixtures/RoomPathWriter.h"
#include "hw/math/HwGeometry.h"
#include "model/node/cModelNode.h"
#include "obj/RoomPathTable.h"
#include "player/side/pl0101/pl0101.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int kCreatures = 30;

struct cAmbientBench {
    std::unique_ptr<body_test::cBodyWorld> world = std::make_unique<body_test::cBodyWorld>();
    fixtures::Bytes creature = demodata::AmbientCreaturePack("pl0101");
    fixtures::Bytes holder = demodata::AmbientHolderPack();
    fixtures::Bytes paths = fixtures::BuildRoomPaths(0x110, {fixtures::RoomPathLoop(0.0f, 0.0f, 0.0f, 20.0f, 12)});
    std::vector<pl0101*> creatures;
    bool camera = false;

    cAmbientBench()
    {
        if (!world->ready ||
            FileRegistry::Add(creature.data(), static_cast<std::uint32_t>(creature.size()), "pl0101.dat") != 1 ||
            FileRegistry::Add(holder.data(), static_cast<std::uint32_t>(holder.size()), "pl0100.dat") != 1 ||
            !RoomPaths::Attach(0x110, paths.data(), paths.size()) || CameraManager::Init() != 1)
            return;
        camera = true;
        CameraManager::SetCurrent(0);
        CameraManager::GetCurrentCamera()->View().Set(D3DXVECTOR4(0, 5, -30, 1), D3DXVECTOR4(0, 0, 0, 1),
                                                      D3DXVECTOR4(0, 1, 0, 0));
        for (int i = 0; i < kCreatures; ++i) {
            cObj* o = ObjFactoryCreate(ObjManager::Heap(), 0x10101);
            if (o == nullptr)
                return;
            o->objId = 0x10101;
            o->spawnWordA = 0x80011001u;
            o->buildContext = &ObjManager::BuildContext();
            o->Position() = D3DXVECTOR4(static_cast<float>(i) - 15.0f, 0.0f, static_cast<float>(i % 7), 1.0f);
            if (o->Init() == 0) {
                o->Destroy(true);
                return;
            }
            world->made.push_back(o);
            creatures.push_back(dynamic_cast<pl0101*>(o));
        }
    }
    ~cAmbientBench()
    {
        creatures.clear();
        world.reset();
        RoomPaths::Reset();
        if (camera)
            CameraManager::Release();
    }
    bool Ready() const { return static_cast<int>(creatures.size()) == kCreatures; }
};

cAmbientBench& Ambient()
{
    return benchsupport::OneAtATime<cAmbientBench>();
}

void BM_AmbientVisibilityAndPathSteps(benchmark::State& state)
{
    cAmbientBench& b = Ambient();
    if (!b.Ready()) {
        state.SkipWithError("no creatures");
        return;
    }
    D3DXVECTOR4 point;
    for (auto _ : state) {
        for (pl0101* c : b.creatures) {
            c->UpdateVisibility();
            benchmark::DoNotOptimize(c->NextPathPoint(&point));
        }
        benchmark::DoNotOptimize(point);
    }
}
BENCHMARK(BM_AmbientVisibilityAndPathSteps);

void BM_AmbientBareDistances(benchmark::State& state)
{
    cAmbientBench& b = Ambient();
    if (!b.Ready()) {
        state.SkipWithError("no creatures");
        return;
    }
    const D3DXVECTOR4 eye = CameraManager::GetCurrentCamera()->View().GetEye();
    float sum = 0.0f;
    for (auto _ : state) {
        for (pl0101* c : b.creatures) {
            // The same points: bone 0's world place and the current path point.
            const cModelNode* bone = c->GetBone(0);
            const D3DXVECTOR4 at = bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f)
                                                   : c->Position();
            sum += Hw::DistanceSq(at, eye);
            const D3DXVECTOR4& p = c->pathPoints[static_cast<std::size_t>(c->pathIndex)];
            sum += Hw::DistanceSq(c->Position(), p);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AmbientBareDistances);

} // namespace
