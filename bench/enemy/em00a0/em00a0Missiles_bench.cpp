// Twelve em00a2 in flight over the battle floor (their Update: steering
// toward a player far ahead, the wall segment, the move) beside twelve bare
// ColQueryThreadSegment calls of the same rays (goal: at most 1.5x). A
// missile that flew 10 units is put back at its start.

#include "enemy/em00a0/Em00a0World.h"

#include "hit/ColQueryThread.h"
#include "hit/cColck.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times twelve homing missiles in flight beside twelve plain segment queries. Both rows draw on
// one set of missiles and start points, built on the first call to Bench(). If that setup stops
// early, the missile list stays short of twelve and each row skips with an error. The flight row
// restarts missiles as it goes, so it can run for any number of iterations.
constexpr int kMissiles = 12;

struct cMissilesBench {
    std::unique_ptr<em00a0test::cEm00a0World> world = std::make_unique<em00a0test::cEm00a0World>();
    std::vector<em00a2*> missiles;
    // Parallel to missiles: entry i is the launch point of missile i, pushed in the same pass.
    std::vector<D3DXVECTOR4> starts;

    cMissilesBench()
    {
        if (!world->ready || !world->packs || world->Player(enemytest::At(0.0f, 1.0f, 40.0f)) == nullptr)
            return;
        for (int i = 0; i < kMissiles; ++i) {
            ObjSpawnInfo spawn;
            em00a2* m = AsEm00a2(world->Make(em00a2::kId, spawn, false));
            if (m == nullptr)
                return;
            // The twelve start side by side one unit apart, x from -6 to 5, at height 3.
            const D3DXVECTOR4 start = enemytest::At(static_cast<float>(i - 6), 3.0f, 0.0f);
            m->Launch(start, D3DXVECTOR4(0.0f, 0.0f, 0.5f, 0.0f));
            missiles.push_back(m);
            starts.push_back(start);
        }
    }
    void Restart(int i)
    {
        em00a2& m = *missiles[i];
        // All three positions move together; a previous position left behind would make the jump
        // back look like movement.
        m.Position() = m.previousPosition = m.flight.olderPrevious = starts[i];
        m.Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
        m.flight.life = 1800.0f;
        m.flight.homingTime = 600.0f;
        m.step = 1;
        m.hp = 1;
    }
};

cMissilesBench& Bench()
{
    return benchsupport::Shared<cMissilesBench>();
}

void BM_Em00a2TwelveInFlight(benchmark::State& state)
{
    cMissilesBench& b = Bench();
    if (b.missiles.size() != kMissiles) {
        state.SkipWithError("no missiles");
        return;
    }
    for (int i = 0; i < kMissiles; ++i)
        b.Restart(i);
    for (auto _ : state) {
        for (int i = 0; i < kMissiles; ++i) {
            em00a2& m = *b.missiles[i];
            const D3DXVECTOR4& p = m.Position();
            const D3DXVECTOR4& s = b.starts[i];
            // Compares squared distance over x and z only, so height does not count: at 0.5 a
            // frame straight ahead, 20 frames give exactly 100 and the 21st, 110.25, restarts it.
            if (m.step != 1 || (p.z - s.z) * (p.z - s.z) + (p.x - s.x) * (p.x - s.x) > 100.0f)
                b.Restart(i);
            m.Update();
        }
        benchmark::DoNotOptimize(b.missiles.front()->Position());
    }
}
BENCHMARK(BM_Em00a2TwelveInFlight);

void BM_TwelveBareSegments(benchmark::State& state)
{
    cMissilesBench& b = Bench();
    if (b.missiles.size() != kMissiles) {
        state.SkipWithError("no missiles");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < kMissiles; ++i) {
            const D3DXVECTOR4& s = b.starts[i];
            cColInfo info;
            // The end point lies 0.5 along z, one frame at launch speed.
            benchmark::DoNotOptimize(
                ColQueryThreadSegment(&info, s, D3DXVECTOR4(s.x, s.y, s.z + 0.5f, 1.0f), 0, 0, nullptr));
        }
    }
}
BENCHMARK(BM_TwelveBareSegments);

} // namespace
