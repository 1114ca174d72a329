// Collision queries on the 20,000-face room: 10-unit segments and spheres of
// radius 0.5 through the tree, on one thread and on five (each in its own
// thread slot, as the workers are), beside a brute-force loop running the
// same per-face test over every face.
#include "hit/ColMeshManager.h"
#include "hit/cColck.h"

#include "fixtures/ColWriter.h"
#include "hit/geom/GeomSweeps.h"
#include "hit/geom/GeomTriangles.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThreadSlot.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// Builds one large collision room and a fixed set of query points, then times segment and sphere
// queries through the tree and through a plain loop over every face. All four benchmarks share the
// room from TheRoom() and only read its points. The tree versions also run on five threads, each
// with its own thread slot and query object. Each benchmark reports hits per iteration, so the
// tree and the brute-force loop can be compared for their answers as well as their speed.
constexpr int kQueries = 4096;

struct Room {
    // The heap comes first so that it is destroyed last, after the managers that use it. The spec
    // likewise has to precede the block built from it.
    Hw::cHeapSystem root;
    fixtures::ColBlockSpec spec = fixtures::ColLargeRoom();
    fixtures::Bytes block = fixtures::BuildColBlock(spec);
    std::vector<D3DXVECTOR4> starts, ends, centres;

    Room()
    {
        root.Create(256u << 20);
        ColMeshManager::Startup(&root);
        ColckList::Startup(); // sphere queries register there
        ColMeshManager::Register(block.data(), block.size(), nullptr, 0);
        // A fixed seed gives the same 4096 queries on every run.
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            // The top 24 bits over 2^24 give a value from 0 up to but not including 1, which a
            // float holds exactly. The multiplication above wraps modulo 2^32, as unsigned
            // arithmetic does.
            return float(seed >> 8) / float(1u << 24);
        };
        for (int i = 0; i < kQueries; ++i) {
            // Both fall in 2 to 92; the segment's far end then reaches at most 98 in x.
            const float x = 2 + 90 * next(), z = 2 + 90 * next();
            starts.emplace_back(x, 3.0f, z, 1.0f);
            // 6 along x and 8 down: the root of 36 + 64 is 10.
            ends.emplace_back(x + 6.0f, -5.0f, z, 1.0f); // 10 units
            // The height lies between 0.2 and 0.8, so with a radius of 0.5 about half of the
            // spheres reach below y = 0.
            centres.emplace_back(x, 0.2f + 0.6f * next(), z, 1.0f);
        }
    }
    ~Room()
    {
        ColckList::Shutdown();
        ColMeshManager::Shutdown();
    }
};

Room& TheRoom()
{
    // A local static is built once, on first use; if several benchmark threads arrive together,
    // the others wait until it is complete.
    static Room room;
    return room;
}

void BM_TreeSegments(benchmark::State& state)
{
    Room& room = TheRoom();
    // Slots follow the thread index, so no two of the five threads share one.
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + state.thread_index());
    cColck q;
    q.BeginOwnerQuery(nullptr, 0, 0);
    // Threads start 97 queries apart (0, 97, ..., 388), so they do not all ask the same question
    // at the same moment.
    int i = state.thread_index() * 97, hits = 0;
    for (auto _ : state) {
        hits += q.TestSegment(room.starts[i], room.ends[i], 0, 0);
        i = (i + 1) % kQueries;
    }
    state.SetItemsProcessed(state.iterations());
    // Each thread divides its own hits by its own iterations, and the average over the threads is
    // reported, so the figure does not grow with their number.
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()), benchmark::Counter::kAvgThreads);
}
// With several threads the wall clock is the measure, not processor time.
BENCHMARK(BM_TreeSegments)->Threads(1)->Threads(5)->UseRealTime();

void BM_BruteSegments(benchmark::State& state)
{
    Room& room = TheRoom();
    const fixtures::ColBlockSpec& s = room.spec;
    int i = 0, hits = 0;
    for (auto _ : state) {
        const D3DXVECTOR3 p(room.starts[i].x, room.starts[i].y, room.starts[i].z);
        const D3DXVECTOR3 e(room.ends[i].x, room.ends[i].y, room.ends[i].z);
        // Far above any squared distance in the room; if it is still there after the loop, no face
        // was hit.
        float best = 1e30f;
        for (const fixtures::ColFaceSpec& f : s.faces) {
            D3DXVECTOR3 at;
            if (Geom::SegmentTriangleIntersect(&at, p, e, s.vertices[f.v[0]], s.vertices[f.v[1]], s.vertices[f.v[2]]) ==
                0)
                continue;
            // Squared distances order the hits just as lengths would, without a square root for
            // each face.
            const D3DXVECTOR3 d = at - p;
            best = std::min(best, d.x * d.x + d.y * d.y + d.z * d.z);
        }
        hits += best < 1e30f;
        benchmark::DoNotOptimize(best);
        i = (i + 1) % kQueries;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()), benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_BruteSegments);

void BM_TreeSpheres(benchmark::State& state)
{
    Room& room = TheRoom();
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob + state.thread_index());
    cColck q;
    // The sweep is opened with the same radius, 0.5, that each test passes.
    q.BeginSweep(0.5f, nullptr, 0, 0);
    int i = state.thread_index() * 97, hits = 0;
    for (auto _ : state) {
        hits += q.TestSphere(room.centres[i], 0.5f, 0, 0);
        i = (i + 1) % kQueries;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()), benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_TreeSpheres)->Threads(1)->Threads(5)->UseRealTime();

void BM_BruteSpheres(benchmark::State& state)
{
    Room& room = TheRoom();
    const fixtures::ColBlockSpec& s = room.spec;
    int i = 0, hits = 0;
    for (auto _ : state) {
        const D3DXVECTOR3 c(room.centres[i].x, room.centres[i].y, room.centres[i].z);
        float best = 1e30f;
        for (const fixtures::ColFaceSpec& f : s.faces) {
            D3DXVECTOR3 contact, normal, centre;
            float t;
            // The centre is passed as both start and end, so the moving-sphere test is asked about
            // a sphere at rest.
            if (Geom::MovingSphereTriangle(&contact, &t, &normal, &centre, c, c, 0.5f, s.vertices[f.v[0]],
                                           s.vertices[f.v[1]], s.vertices[f.v[2]]) == 0)
                continue;
            // Keeps the smallest t among the faces touched; a face that returns 0 has been passed
            // over.
            best = std::min(best, t);
        }
        hits += best < 1e30f;
        benchmark::DoNotOptimize(best);
        i = (i + 1) % kQueries;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["hits"] = benchmark::Counter(double(hits) / double(state.iterations()), benchmark::Counter::kAvgThreads);
}
BENCHMARK(BM_BruteSpheres);

} // namespace
