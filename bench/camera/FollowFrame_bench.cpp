// One follow-camera frame (the default handler) behind a stand-in player
// walking a circle in the 20,000-face room, against the bare segment
// queries that the same frame issues (traced once, replayed the same way:
// on one query object, or as calling-thread queries).
#include "camera/CameraManager.h"
#include "camera/CameraProbeBatch.h"
#include "fixtures/ColWriter.h"
#include "fixtures/FollowedPlayer.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "obj/Player.h"
#include "obj/PlayerCore.h"
#include "obj/TargetManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPathFrames = 1024;

using cBenchPlayer = fixtures::cFollowedPlayer;

struct Scene {
    Hw::cHeapSystem heap;
    fixtures::Bytes block = fixtures::BuildColBlock(fixtures::ColLargeRoom());
    cBenchPlayer* player = nullptr;
    // The queries of every frame of the path.
    std::vector<std::vector<CameraQuery>> queries;

    Scene()
    {
        heap.Create(256u << 20);
        ColMeshManager::Startup(&heap);
        ColckList::Startup();
        ThreadStartup(kHwThreadCount);
        ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
        TargetManager::Init();
        CameraManager::Init();
        cCamera& camera = CameraManager::MainCamera();
        camera.Init();
        player = ObjNew<cBenchPlayer>(&heap);
        player->objId = 0x10000;
        player->Init();
        PlayerCore().grounded = 1;
        Walk(0);
        camera.SetControlMode(cCamera::kModeFollow);
        camera.ResetBehindPlayer(1);
        queries.resize(kPathFrames);
        for (int pass = 0; pass < 2; ++pass) // the second lap is the steady one
            for (int i = 0; i < kPathFrames; ++i) {
                Walk(i);
                queries[std::size_t(i)].clear();
                CameraProbeBatch::SetTrace(&queries[std::size_t(i)]);
                camera.Update();
                CameraProbeBatch::SetTrace(nullptr);
            }
    }
    ~Scene()
    {
        CameraManager::MainCamera().DetachTarget();
        player->Destroy(true);
        TargetManager::Shutdown();
        ThreadShutdown();
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
        heap.Destroy();
    }

    // The player on a circle of radius 20 about the room's middle.
    void Walk(int frame)
    {
        const float a = 0.01f * float(frame);
        player->Position() = D3DXVECTOR4(50.0f + 20.0f * std::sin(a), 0.0f, 50.0f + 20.0f * std::cos(a), 1.0f);
        player->Angles() = D3DXVECTOR4(0.0f, a + 1.5707964f, 0.0f, 1.0f);
        player->Update();
    }
};

Scene& TheScene()
{
    static Scene scene;
    return scene;
}

void BM_FollowFrameDefault(benchmark::State& state)
{
    Scene& scene = TheScene();
    cCamera& camera = CameraManager::MainCamera();
    int frame = 0;
    long queries = 0;
    for (auto _ : state) {
        scene.Walk(frame);
        frame = (frame + 1) % kPathFrames;
        camera.Update();
        queries += camera.queriesIssued;
        benchmark::DoNotOptimize(camera.View().GetEye());
    }
    state.counters["queries"] = double(queries) / double(state.iterations());
}
BENCHMARK(BM_FollowFrameDefault);

// One family's handler requested every frame on the same rig and room:
// 0 the default, 17 an orbit, 43 a framing, 58 a fixed shot, 70 the
// look-around, 5 the close view, 64 the prop ride, 33 an object anchor,
// 40 an enemy-fight orbit, 49 and 45 large-enemy fights, 50 a stage-driven
// boss (the last five without their objects).
void BM_FollowFrameSubMode(benchmark::State& state)
{
    Scene& scene = TheScene();
    cCamera& camera = CameraManager::MainCamera();
    const int subMode = int(state.range(0));
    int frame = 0;
    for (auto _ : state) {
        scene.Walk(frame);
        frame = (frame + 1) % kPathFrames;
        camera.RequestMode(subMode);
        camera.Update();
        benchmark::DoNotOptimize(camera.View().GetEye());
    }
}
BENCHMARK(BM_FollowFrameSubMode)->Arg(0)->Arg(17)->Arg(43)->Arg(58)->Arg(70)->Arg(5)->Arg(64)->Arg(33)->Arg(40)->Arg(49)
    ->Arg(45)->Arg(50);

// A special enemy of the kind at the middle of the player's circle picks
// its sub-mode every frame: 45 (0x20100), 47 (0x20200), 50 (0x20400),
// 51 (0x20600), 46 (0x200b0) and 49 (0x20300).
void BM_FollowFrameWithEnemy(benchmark::State& state)
{
    Scene& scene = TheScene();
    cCamera& camera = CameraManager::MainCamera();
    cGameObj* enemy = ObjNew<cGameObj>(&scene.heap);
    enemy->objId = std::uint32_t(state.range(0));
    enemy->Position() = enemy->centre = D3DXVECTOR4(50.0f, 0.0f, 50.0f, 1.0f);
    enemy->UpdateMatrices();
    enemy->hp = 100;
    enemy->enemyCandidate = 1;
    enemy->flags.fetch_or(cObj::kFlagTargetable | cObj::kFlagAlwaysLockable);
    TargetManager::Add(enemy);
    int frame = 0;
    for (auto _ : state) {
        scene.Walk(frame);
        frame = (frame + 1) % kPathFrames;
        camera.Update();
        benchmark::DoNotOptimize(camera.View().GetEye());
    }
    state.counters["subMode"] = double(camera.LastSubMode);
    TargetManager::Remove(enemy);
    enemy->Destroy(true);
}
BENCHMARK(BM_FollowFrameWithEnemy)->Arg(0x20100)->Arg(0x20200)->Arg(0x20400)->Arg(0x20600)->Arg(0x200b0)->Arg(0x20300);

// The same frames' queries alone.
void BM_BareFrameQueries(benchmark::State& state)
{
    Scene& scene = TheScene();
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    int frame = 0, hits = 0;
    long queries = 0;
    for (auto _ : state) {
        for (const CameraQuery& c : scene.queries[std::size_t(frame)]) {
            if (c.callingThread) {
                cColInfo info;
                hits += ColQueryThreadSegment(&info, c.start, c.end, c.exclude, c.type, nullptr);
            } else {
                hits += q.TestSegment(c.start, c.end, c.exclude, c.type);
            }
        }
        queries += long(scene.queries[std::size_t(frame)].size());
        frame = (frame + 1) % kPathFrames;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["queries"] = double(queries) / double(state.iterations());
}
BENCHMARK(BM_BareFrameQueries);

} // namespace
