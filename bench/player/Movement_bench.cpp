// The collision response and one ledge-grab frame (its nine probes) on a
// room of about 10,000 triangles, beside the same queries issued bare, in
// one run (goal: at most 1.3x).

#include "BenchFixture.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "player/pl0000.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A floor of 70 x 70 unit quads (9,800 triangles) round the origin and a
// box 2.15 high whose face is 0.6 ahead of the player.
fixtures::Bytes RoomBlock()
{
    fixtures::ColBlockSpec spec;
    for (int x = 0; x < 70; ++x)
        for (int z = 0; z < 70; ++z)
            fixtures::AddColFloorQuad(spec, D3DXVECTOR3(float(x - 35), 0.0f, float(z - 35)), 1.0f, 1.0f);
    const float top = 2.15f;
    fixtures::AddColFloorQuad(spec, D3DXVECTOR3(-3.0f, top, 1.0f), 6.0f, 4.0f);
    const D3DXVECTOR3 a(-3, 0, 1), b(3, 0, 1), c(3, top, 1), d(-3, top, 1);
    fixtures::AddColTriangle(spec, a, b, c);
    fixtures::AddColTriangle(spec, a, c, d);
    return fixtures::BuildColBlock(spec);
}

struct cRoom {
    bench_fixture::cCollisionWorld world{{RoomBlock()}};
    pl0000* player = nullptr;
    bool ready = false;
    cRoom()
    {
        if (!world.ready)
            return;
        player = ObjNew<pl0000>(&world.heap);
        ready = player != nullptr;
    }
    ~cRoom()
    {
        if (player != nullptr)
            player->Destroy(true);
    }
    // In the air at the ledge, falling slowly, the stick toward the box.
    void Place()
    {
        player->Position() = player->previousPosition = D3DXVECTOR4(0.0f, 0.05f, 0.4f, 1.0f);
        player->groundFlag = 0;
        player->mAirTime = 20.0f;
        player->mVelocity = D3DXVECTOR4(0.0f, -0.01f, 0.0f, 1.0f);
        player->stick.mStickMag2 = 640000.0f;
        player->stick.mStickYaw = 0.0f;
        player->SetAction(0, 11, 3, 0);
    }
};

cRoom& Room() { return benchsupport::OneAtATime<cRoom>(); }

void BM_RespondToCollisionAndLedgeGrab(benchmark::State& state)
{
    cRoom& r = Room();
    if (!r.ready) {
        state.SkipWithError("no room");
        return;
    }
    for (auto _ : state) {
        r.Place();
        benchmark::DoNotOptimize(r.player->RespondToCollision());
        benchmark::DoNotOptimize(r.player->CheckLedgeGrab());
    }
}
BENCHMARK(BM_RespondToCollisionAndLedgeGrab);

// The ground probe, the eight segments and the sphere of the same frame.
void BM_TheSameQueriesBare(benchmark::State& state)
{
    cRoom& r = Room();
    if (!r.ready) {
        state.SkipWithError("no room");
        return;
    }
    auto P = [](float x, float y, float z) { return D3DXVECTOR4(x, y + 0.05f, z + 0.4f, 1.0f); };
    const D3DXVECTOR4 segments[9][2] = {
        {P(0, 1, 0), P(0, -10, 0)},         {P(0, 1, 0), P(0, 1, 1)},
        {P(0, 2, 0), P(0, 2, 1)},           {P(0, 2.3f, 0), P(0, 3.3f, 2.1f)},
        {P(0, 1, 0), P(0, 4, 0)},           {P(-0.3f, 2.3f, 0), P(-0.3f, 3.3f, 2.1f)},
        {P(0.3f, 2.3f, 0), P(0.3f, 3.3f, 2.1f)}, {P(0, 2.3f, 1.4f), P(0, 0, 1.4f)},
        {P(0, 1, 0), P(0, -10, 0)},
    };
    cColInfo info;
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i)
            benchmark::DoNotOptimize(ColQueryThreadSegment(&info, segments[i][0], segments[i][1], 0, 0, nullptr));
        benchmark::DoNotOptimize(ColQueryThreadSphere(P(0, 3.3f, 1.4f), 0.7f, 0x400000, 0, nullptr));
    }
}
BENCHMARK(BM_TheSameQueriesBare);

} // namespace
