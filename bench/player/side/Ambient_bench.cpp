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
#include "obj/Player.h"
#include "player/side/pl0101/pl0101.h"
#include "scene/SceneManager.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <algorithm>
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
    D3DXVECTOR4 eye{0.0f, 0.0f, 0.0f, 1.0f};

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
        eye = CameraManager::GetCurrentCamera()->View().GetEye();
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

void Steps(cAmbientBench& b)
{
    D3DXVECTOR4 point;
    for (pl0101* c : b.creatures) {
        c->UpdateVisibility();
        benchmark::DoNotOptimize(c->NextPathPoint(&point));
    }
    benchmark::DoNotOptimize(point);
}

// The two steps' required work alone, for each of the thirty, written out
// with nothing called but the camera and the room: bone 0's place, its
// distance to the eye, the view cone between the near (10) and far (50)
// limits, the wanted look and the alpha step of 0.1, the room's hide test;
// the current path point with its jitter and the arrival test at 1.5. The
// effect start and stop, the activation and the mesh flag (all unchanged
// from frame to frame here) are left out, so the row is a lower bound of
// the steps.
void StepsFloor(cAmbientBench& b)
{
    float alphas[kCreatures] = {};
    int arrived = 0, hidden = 0;
    for (int i = 0; i < kCreatures; ++i) {
        pl0101* c = b.creatures[static_cast<std::size_t>(i)];
        const cModelNode* bone = c->GetBone(0);
        const D3DXVECTOR4 at =
            bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : c->Position();
        float d2 = 1.0e12f;
        bool inCone = false;
        if (cCameraBase* camera = CameraManager::GetCurrentCamera()) {
            const D3DXVECTOR4& e = camera->View().GetEye();
            d2 = Hw::DistanceSq(D3DXVECTOR3(at.x, at.y, at.z), D3DXVECTOR3(e.x, e.y, e.z));
            if (c->forceVisible == 0 && d2 >= 100.0f && d2 < 2500.0f)
                inCone = pl0101::InViewCone(at, d2, e, camera->View().GetTarget());
        }
        const bool wanted = pl0101::WantedInCone(c->forceVisible != 0, d2, inCone, c->visibilityAlpha);
        alphas[i] = std::clamp(c->visibilityAlpha + (wanted ? 0.1f : -0.1f), 0.0f, 1.0f);
        if (SceneManager::GetRoomId() == 0x110 && gPlayer != nullptr)
            hidden += c->Position().y > gPlayer->centre.y + 4.0f ? 1 : 0;
        if (!c->pathPoints.empty()) {
            const int n = static_cast<int>(c->pathPoints.size());
            const D3DXVECTOR4& p = c->pathPoints[static_cast<std::size_t>(std::clamp(c->pathIndex, 0, n - 1))];
            const float dx = c->Position().x - (p.x + c->pathJitter.x);
            const float dz = c->Position().z - (p.z + c->pathJitter.z);
            arrived += dx * dx + dz * dz < pl0101::kArrive * pl0101::kArrive ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(alphas);
    benchmark::DoNotOptimize(arrived);
    benchmark::DoNotOptimize(hidden);
}

// The same points: bone 0's world place and the current path point (the
// eye taken once, before the timing).
void BareDistances(cAmbientBench& b)
{
    const D3DXVECTOR4 eye = b.eye;
    float sum = 0.0f;
    for (pl0101* c : b.creatures) {
        const cModelNode* bone = c->GetBone(0);
        const D3DXVECTOR4 at =
            bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : c->Position();
        sum += Hw::DistanceSq(at, eye);
        const D3DXVECTOR4& p = c->pathPoints[static_cast<std::size_t>(c->pathIndex)];
        sum += Hw::DistanceSq(c->Position(), p);
    }
    benchmark::DoNotOptimize(sum);
}

// Runs a row on the thirty creatures (skipped without all of them).
template <class Row>
void WithCreatures(benchmark::State& state, Row row)
{
    cAmbientBench& b = Ambient();
    if (!b.Ready()) {
        state.SkipWithError("no creatures");
        return;
    }
    row(b);
}

// Each row's thirty creatures once an iteration.
template <class Pass>
void TimeCreatures(benchmark::State& state, Pass pass)
{
    WithCreatures(state, [&state, pass](cAmbientBench& b) {
        for (auto _ : state)
            pass(b);
    });
}

void BM_AmbientVisibilityAndPathSteps(benchmark::State& state)
{
    TimeCreatures(state, Steps);
}
BENCHMARK(BM_AmbientVisibilityAndPathSteps);

// The floor alone.
void BM_AmbientVisibilityAndPathSteps_PartFloor(benchmark::State& state)
{
    TimeCreatures(state, StepsFloor);
}
BENCHMARK(BM_AmbientVisibilityAndPathSteps_PartFloor);

void BM_AmbientBareDistances(benchmark::State& state)
{
    TimeCreatures(state, BareDistances);
}
BENCHMARK(BM_AmbientBareDistances);

// The goal's figure under one load: the steps and the bare loop in turn in
// each iteration ("ratio").
void BM_AmbientStepsBesideBareDistances(benchmark::State& state)
{
    WithCreatures(state, [&state](cAmbientBench& b) {
        benchsupport::TimeBeside(state, 4, [&b] { Steps(b); }, [&b] { BareDistances(b); });
    });
}
BENCHMARK(BM_AmbientStepsBesideBareDistances);

// The floor's figure the same way.
void BM_AmbientSteps_PartFloorBesideBareDistances(benchmark::State& state)
{
    WithCreatures(state, [&state](cAmbientBench& b) {
        benchsupport::TimeBeside(state, 4, [&b] { StepsFloor(b); }, [&b] { BareDistances(b); });
    });
}
BENCHMARK(BM_AmbientSteps_PartFloorBesideBareDistances);

} // namespace
