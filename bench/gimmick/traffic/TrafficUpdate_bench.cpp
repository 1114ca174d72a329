// The traffic manager's frame with seventeen vehicles on a road of 6,000
// frames (the player's nearest road frame, the road-relative player, both
// streams' windows and counts) against a bare loop evaluating the road's
// track at the search's frames and seventeen matrix products (goal: at
// most 1.5x).

#include "model/ModelFixture.h"

#include "effectobj/EffectClassMakes.h"
#include "file/FileRegistry.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/GimmickPackWriter.h"
#include "fixtures/motion/MotionModel.h"
#include "gimmick/GimmickClassMakes.h"
#include "gimmick/traffic/cTrafficManager.h"
#include "gimmick/traffic/cTrafficVehicle.h"
#include "model/MotFile.h"
#include "model/MotQuery.h"
#include "obj/MotionNames.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cGameObj.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Puts a player halfway along a generated road with eight vehicles in one stream and nine in the
// other, then times the traffic manager's update against plain track reads and matrix products.
// The manager creates its objects through hooks, and the create hook comes back to the bench's
// Make(), which sets up each object and remembers it for the destructor. The road is registered as
// a file by name, and the comparison loop reads the same track by that name. Hooks, registry and
// player are global state, so only one bench may exist at a time.
constexpr int kRoad = 6000;

struct cTrafficBench;
// The create hook captures nothing and reaches its bench through this pointer, which must
// therefore be set before the first spawn and stay set until the manager has shut down.
cTrafficBench* gBench = nullptr;

struct cTrafficBench {
    model_test::cModelEnvironment env;
    fixtures::WtbWriter bank = model_test::TextureBank({0});
    fixtures::WmbImage wmb = fixtures::WriteWmb(fixtures::MotionTestModel(3));
    fixtures::Bytes pack;
    fixtures::Bytes road = fixtures::RoadCarrierPack(kRoad);
    cGameObj player;
    std::vector<cObj*> made;
    bool ready = env.ready;

    cObj* Make(std::uint32_t id)
    {
        cObj* o = ObjFactoryCreate(ObjManager::Heap(), id);
        if (o == nullptr)
            return nullptr;
        o->objId = id;
        o->buildContext = &ObjManager::BuildContext();
        // This one id is set up without the model pack; the others share the same bytes.
        if (id != 0x600a0)
            o->ownPack.Set(pack.data(), static_cast<std::uint32_t>(pack.size()));
        // An object that fails Init is destroyed here and never enters made, so the destructor
        // cannot destroy it twice. The caller sees null.
        if (o->Init() != 1) {
            o->Destroy(true);
            return nullptr;
        }
        made.push_back(o);
        return o;
    }

    cTrafficBench()
    {
        gBench = this;
        InstallGimmickClassMakes();
        InstallEffectClassMakes();
        // The tests stop at the first failure: the registry is not created without a working
        // environment, and the road is not added without a registry.
        ready = ready && FileRegistry::Create(FileRegistry::kStartupEntries) == 1 &&
                FileRegistry::Add(road.data(), static_cast<std::uint32_t>(road.size()), "et00a0.dat") == 1;
        pack = fixtures::BuildDat({{"m", "wmb", wmb.bytes, false}, {"m", "wtb", bank.bytes, false}});
        cTrafficManager::Reset();
        cTrafficManager::cHooks h;
        h.create = [](std::uint32_t id, const ObjSpawnInfo&) { return gBench->Make(id); };
        h.requestPack = [](std::uint32_t, int) {};
        h.releasePack = [](std::uint32_t, int) {};
        h.sceneFlag = [](int) { return 0; };
        cTrafficManager::SetHooks(h);
        cTrafficManager::Start();
        // Frame 3000 of 6000, the same frame at which both streams begin.
        const D3DXVECTOR3 at = fixtures::RoadPointAt(3000.0f, kRoad);
        player.Position() = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
        gPlayer = &player;
        // Frames 3000, 3020, ..., 3140. Once one spawn fails, ready stays false and the rest are
        // not tried.
        for (int i = 0; i < 8; ++i)
            ready = ready && cTrafficManager::SpawnVehicle(cTrafficManager::StreamA(), 1, 0.7f, 0x50555, 0, 0,
                                                           3000.0f + 20.0f * i, 1.0f) != nullptr;
        // Nine more from the same start, up to frame 3160, which makes seventeen.
        for (int i = 0; i < 9; ++i)
            ready = ready && cTrafficManager::SpawnVehicle(cTrafficManager::StreamB(), 1, 0.7f, 0x50555, 0, 0,
                                                           3000.0f + 20.0f * i, 1.0f) != nullptr;
        // Spawning held: the frame keeps its seventeen.
        cTrafficManager::StreamA().limit = cTrafficManager::StreamB().limit = 0;
    }
    ~cTrafficBench()
    {
        // The manager stops before its vehicles are destroyed, and the registry goes after them,
        // while the road bytes it was given are still held by the bench.
        cTrafficManager::Shutdown();
        cTrafficManager::Reset();
        gPlayer = nullptr;
        for (cObj* o : made)
            o->Destroy(true);
        FileRegistry::Destroy();
        gBench = nullptr;
    }
};

void BM_TrafficManagerUpdate(benchmark::State& state)
{
    cTrafficBench b;
    if (!b.ready) {
        state.SkipWithError("no traffic");
        return;
    }
    for (auto _ : state) {
        cTrafficManager::Update();
        benchmark::DoNotOptimize(cTrafficManager::PlayerRouteFrame());
    }
}
BENCHMARK(BM_TrafficManagerUpdate);

void BM_RoadTrackAndMatrices(benchmark::State& state)
{
    cTrafficBench b;
    if (!b.ready) {
        state.SkipWithError("no traffic");
        return;
    }
    // The part before the backslash is the name the road was registered under, so this works only
    // while the bench is alive.
    const MotFile m = MotionAtPath("et00a0.dat\\et00a0_000.mot");
    D3DXMATRIX a, c;
    D3DXMatrixRotationY(&a, 0.3f);
    for (auto _ : state) {
        float sum = 0.0f;
        // 6000 / 15 = 400 sampled frames, the last at 5985, with two channel reads each: 800 reads
        // an iteration.
        for (float f = 0.0f; f < static_cast<float>(kRoad); f += 15.0f) {
            float x = 0.0f, z = 0.0f;
            MotGetChannel(&x, m, f, 2, 0);
            MotGetChannel(&z, m, f, 2, 2);
            sum += x + z;
        }
        // The inputs never change, so this is the same product seventeen times, once for each
        // vehicle.
        for (int i = 0; i < 17; ++i)
            D3DXMatrixMultiply(&c, &a, &a);
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(c);
    }
}
BENCHMARK(BM_RoadTrackAndMatrices);

} // namespace
