// The placement search of the paired moves beside the bare queries it
// stands on, in one run: on open ground (the first candidate clear) against
// one placement test (goal: at most 1.1x), and fully blocked in a corridor
// (12,768 candidates) against 12,768 bare sphere queries there (goal: at
// most 1.0x and under 2 ms), with the thread segment queries of its
// candidates that only the walk across the leaves can settle. The linked
// actions' line probe of 12 points against 12 bare segment tests from the
// same start (goal: at most 1.1x).

#include "BenchFixture.h"
#include "fixtures/ColWriter.h"
#include "hit/ColMeshManager.h"
#include "hit/ColQueryThread.h"
#include "hit/cColck.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/ObjHeap.h"
#include "player/pl0000.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kPlaceCandidates = 19 * 12 * 7 * 8;

constexpr float kCorridorX = 100.0f;

// A floor of 40 x 40 unit quads round the origin, open; and round x = 100
// the same floor with two walls 1.6 apart along z and a ceiling 2.2 high
// over them (both faces of each).
std::vector<fixtures::Bytes> PlaceBlocks()
{
    fixtures::ColBlockSpec open, spec;
    for (int x = 0; x < 40; ++x)
        for (int z = 0; z < 40; ++z) {
            fixtures::AddColFloorQuad(open, D3DXVECTOR3(float(x - 20), 0.0f, float(z - 20)), 1.0f, 1.0f);
            fixtures::AddColFloorQuad(spec, D3DXVECTOR3(kCorridorX + float(x - 20), 0.0f, float(z - 20)), 1.0f, 1.0f);
        }
    for (const float x : {kCorridorX - 0.8f, kCorridorX + 0.8f}) {
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, -20.0f), D3DXVECTOR3(0.0f, 0.0f, 40.0f), 2.2f);
        fixtures::AddColWallQuad(spec, D3DXVECTOR3(x, 0.0f, 20.0f), D3DXVECTOR3(0.0f, 0.0f, -40.0f), 2.2f);
    }
    const D3DXVECTOR3 a(kCorridorX - 0.8f, 2.2f, -20.0f), b(kCorridorX + 0.8f, 2.2f, -20.0f),
        c(kCorridorX + 0.8f, 2.2f, 20.0f), d(kCorridorX - 0.8f, 2.2f, 20.0f);
    fixtures::AddColTriangle(spec, a, c, b);
    fixtures::AddColTriangle(spec, a, d, c);
    fixtures::AddColTriangle(spec, a, b, c);
    fixtures::AddColTriangle(spec, a, c, d);
    return {fixtures::BuildColBlock(open), fixtures::BuildColBlock(spec)};
}

// The collision world of those blocks with a player and a partner.
struct cPlaceRoom {
    bench_fixture::cCollisionWorld world{PlaceBlocks()};
    pl0000* player = nullptr;
    cGameObj* partner = nullptr;
    bool ready = false;
    cPlaceRoom()
    {
        if (!world.ready)
            return;
        player = ObjNew<pl0000>(&world.heap);
        partner = ObjNew<cGameObj>(&world.heap);
        ready = player != nullptr && partner != nullptr;
    }
    ~cPlaceRoom()
    {
        if (partner != nullptr)
            partner->Destroy(true);
        if (player != nullptr)
            player->Destroy(true);
    }
    // The player at x (the partner 3 ahead), unturned.
    void Reset(float x)
    {
        player->Position() = D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f);
        player->Angles().y = 0.0f;
        player->UpdatePlayerMatrices();
        partner->Position() = D3DXVECTOR4(x, 0.0f, 3.0f, 1.0f);
    }
};

cPlaceRoom& PlaceRoom() { return benchsupport::OneAtATime<cPlaceRoom>(); }

// The room, or a skip when it could not be built.
cPlaceRoom* ReadyRoom(benchmark::State& state)
{
    cPlaceRoom& room = PlaceRoom();
    if (!room.ready) {
        state.SkipWithError("no room");
        return nullptr;
    }
    return &room;
}

// Times the search for the partner's place with the player at x.
void TimeSearch(benchmark::State& state, cPlaceRoom& room, float x, int snap)
{
    for (auto _ : state) {
        room.Reset(x);
        benchmark::DoNotOptimize(room.player->FindClearPlacement(room.partner, -1.0f, 3.0f, 5.0f, 1.0f, snap));
    }
}

void BM_PlacementFirstCandidate(benchmark::State& state)
{
    cPlaceRoom* room = ReadyRoom(state);
    if (room == nullptr)
        return;
    TimeSearch(state, *room, 0.0f, 1);
}
BENCHMARK(BM_PlacementFirstCandidate);

void BM_PlacementOneTest(benchmark::State& state)
{
    cPlaceRoom* room = ReadyRoom(state);
    if (room == nullptr)
        return;
    const D3DXVECTOR4 a(0.0f, 0.0f, -1.0f, 1.0f), b(0.0f, 0.0f, 3.0f, 1.0f), c(0.0f, 0.0f, 5.0f, 1.0f);
    for (auto _ : state) {
        room->Reset(0.0f);
        benchmark::DoNotOptimize(room->player->IsPlacementClear(a, b, c, 1.0f));
    }
}
BENCHMARK(BM_PlacementOneTest);

void BM_PlacementBlockedCorridor(benchmark::State& state)
{
    cPlaceRoom* room = ReadyRoom(state);
    if (room == nullptr)
        return;
    TimeSearch(state, *room, kCorridorX, 1);
    state.counters["candidates"] = static_cast<double>(room->player->placementCandidates);
    state.counters["queries"] = static_cast<double>(room->player->placementQueries);
}
BENCHMARK(BM_PlacementBlockedCorridor)->Unit(benchmark::kMillisecond);

void BM_BareSpheresCorridor(benchmark::State& state)
{
    if (ReadyRoom(state) == nullptr)
        return;
    for (auto _ : state)
        for (int i = 0; i < kPlaceCandidates; ++i) {
            const D3DXVECTOR4 centre(kCorridorX, 1.8f, 0.001f * static_cast<float>(i % 100), 1.0f);
            benchmark::DoNotOptimize(ColQueryThreadSphere(centre, 1.0f, 0, 2, nullptr));
        }
}
BENCHMARK(BM_BareSpheresCorridor)->Unit(benchmark::kMillisecond);

// The part of the blocked search no gathered face can settle: the segments
// from the root point to the lifted first point of the corridor's
// candidates whose three spheres meet nothing (the search's sums; twins
// included), whose answer only the thread query's walk across the leaves
// gives, issued bare.
struct cWalkedSegments {
    D3DXVECTOR4 root;
    std::vector<D3DXVECTOR4> ends;
    explicit cWalkedSegments(cPlaceRoom& room)
    {
        room.Reset(kCorridorX);
        pl0000& p = *room.player;
        const D3DXMATRIX& rot = p.RotationMatrix();
        const auto through = [](const D3DXMATRIX& m, float x, float y, float z) {
            const D3DXVECTOR4 v(x, y, z, 1.0f);
            D3DXVECTOR4 out;
            D3DXVec4Transform(&out, &v, &m);
            return out;
        };
        D3DXVECTOR4 base = p.Position();
        const D3DXVECTOR4 up = through(rot, 0.0f, 1.0f, 0.0f);
        D3DXVECTOR4 hit;
        if (ColQueryThreadSegmentPos(&hit, D3DXVECTOR4(base.x + up.x, base.y + up.y, base.z + up.z, 1.0f),
                                     D3DXVECTOR4(base.x - up.x, base.y - up.y, base.z - up.z, 1.0f), 0, 2,
                                     nullptr) != 0)
            base = D3DXVECTOR4(hit.x, hit.y, hit.z, base.w);
        root = through(p.Root().world, 0.0f, 1.0f, 0.0f);
        const D3DXVECTOR4 lift = through(rot, 0.0f, 1.8f, 0.0f);
        const float reach = 6.0f, offsets[3] = {-1.0f, 3.0f, 5.0f};
        for (float yo = 0.0f; yo <= 1.5707964f; yo += 0.08726646f)
            for (float ff = 0.0f; ff <= 1.2f; ff += 0.1f)
                for (float sf = 0.0f; sf <= 1.2f; sf += 0.2f)
                    for (int i = 0; i < 8; ++i) {
                        const float side = (i & 1) != 0 ? -sf : sf;
                        const float forward = (i & 2) != 0 ? -(ff * reach) : ff * reach;
                        D3DXMATRIX turn, m;
                        D3DXMatrixRotationY(&turn, (i & 4) != 0 ? -yo : yo);
                        D3DXMatrixMultiply(&m, &turn, &rot);
                        m._41 = base.x, m._42 = base.y, m._43 = base.z;
                        D3DXVECTOR4 lifted[3];
                        bool clear = true;
                        for (int k = 0; k < 3; ++k) {
                            const D3DXVECTOR4 at = through(m, side, 0.0f, forward + offsets[k]);
                            lifted[k] = D3DXVECTOR4(at.x + lift.x, at.y + lift.y, at.z + lift.z, at.w);
                            clear = clear && ColQueryThreadSphere(lifted[k], 1.0f, 0, 2, nullptr) == 0;
                        }
                        if (clear)
                            ends.push_back(lifted[0]);
                    }
    }
};

void BM_WalkedSegmentsCorridor(benchmark::State& state)
{
    cPlaceRoom* room = ReadyRoom(state);
    if (room == nullptr)
        return;
    const cWalkedSegments segments(*room);
    for (auto _ : state)
        for (const D3DXVECTOR4& end : segments.ends)
            benchmark::DoNotOptimize(ColQueryThreadTestSegment(segments.root, end, 0, 2, nullptr));
    state.counters["segments"] = static_cast<double>(segments.ends.size());
}
BENCHMARK(BM_WalkedSegmentsCorridor)->Unit(benchmark::kMillisecond);

// The parts of the first candidate's time: the search without the ground
// snap, and the snap's segment query (a hit) alone.
void BM_PlacementFirstCandidateNoSnap(benchmark::State& state)
{
    cPlaceRoom* room = ReadyRoom(state);
    if (room == nullptr)
        return;
    TimeSearch(state, *room, 0.0f, 0);
}
BENCHMARK(BM_PlacementFirstCandidateNoSnap);

void BM_PlacementSnapSegment(benchmark::State& state)
{
    if (ReadyRoom(state) == nullptr)
        return;
    const D3DXVECTOR4 top(0.0f, 1.0f, 0.0f, 1.0f), bottom(0.0f, -1.0f, 0.0f, 1.0f);
    D3DXVECTOR4 hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(ColQueryThreadSegmentPos(&hit, top, bottom, 0, 2, nullptr));
}
BENCHMARK(BM_PlacementSnapSegment);

// Twelve points round the player, 2 out at chest height: all clear.
struct cLinePoints {
    D3DXVECTOR4 local[12];
    cLinePoints()
    {
        for (int i = 0; i < 12; ++i) {
            const float a = 0.5235988f * static_cast<float>(i);
            local[i] = D3DXVECTOR4(2.0f * std::sin(a), 1.0f, 2.0f * std::cos(a), 1.0f);
        }
    }
};

void BM_LinesClearTwelve(benchmark::State& state)
{
    cPlaceRoom* room = ReadyRoom(state);
    if (room == nullptr)
        return;
    const cLinePoints points;
    room->Reset(0.0f);
    for (auto _ : state)
        benchmark::DoNotOptimize(room->player->AreLinesClear(points.local, 12, 0));
}
BENCHMARK(BM_LinesClearTwelve);

void BM_BareSegmentsTwelve(benchmark::State& state)
{
    if (ReadyRoom(state) == nullptr)
        return;
    const cLinePoints points;
    const D3DXVECTOR4 start(0.0f, 1.0f, 0.0f, 1.0f);
    for (auto _ : state)
        for (const D3DXVECTOR4& p : points.local)
            benchmark::DoNotOptimize(ColQueryThreadTestSegment(start, p, 0x400090, 0, nullptr));
}
BENCHMARK(BM_BareSegmentsTwelve);

} // namespace
