// The em0000 group counts of one frame: twenty soldiers each asking the
// lifted count and the ring count of the rally, beside one bare pass per
// soldier over the same targets (their ids and distances, the list copied
// beforehand), in one run (goal: at most 2x, and under 30 us in all).

#include "SoldierBench.h"

#include "hw/math/HwGeometry.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using enemybench::Bench;

constexpr int kAsking = 20;
constexpr float kRallyReach = 15.0f;

bool Ready(benchmark::State& state)
{
    if (Bench().crowd.size() < static_cast<std::size_t>(kAsking) || gPlayer == nullptr) {
        state.SkipWithError("no crowd");
        return false;
    }
    // Half of them lifted, counted at the serial point.
    for (int i = 0; i < kAsking; i += 2)
        Bench().crowd[static_cast<std::size_t>(i)]->weaponStance.store(1);
    TargetManager::Update();
    return true;
}

void BM_TwentySoldiersAskTheLiftedAndRingCounts(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const D3DXVECTOR4 centre = gPlayer->centre;
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < kAsking; ++i) {
            em0000* e = Bench().crowd[static_cast<std::size_t>(i)];
            total += TargetManager::CountEm0000Flagged();
            total += TargetManager::CountEm0000InRing(Hw::Distance(centre, e->centre), kRallyReach);
        }
        benchmark::DoNotOptimize(total);
        state.counters["counted"] = total;
    }
}
BENCHMARK(BM_TwentySoldiersAskTheLiftedAndRingCounts);

void BM_TwentyBarePassesOverTheTargets(benchmark::State& state)
{
    if (!Ready(state))
        return;
    std::vector<cGameObj*> targets;
    for (int i = 0; i < TargetManager::Count(); ++i)
        targets.push_back(TargetManager::Entry(i));
    const D3DXVECTOR4 centre = gPlayer->centre;
    for (auto _ : state) {
        int total = 0;
        for (int i = 0; i < kAsking; ++i) {
            const float near = Hw::Distance(centre, Bench().crowd[static_cast<std::size_t>(i)]->centre);
            for (cGameObj* o : targets)
                if (o != nullptr && o->objId >= em0000::kId && o->objId < em0000::kHolderId) {
                    const float d = Hw::Distance(centre, o->centre);
                    total += d >= near && d <= kRallyReach ? 1 : 0;
                }
        }
        benchmark::DoNotOptimize(total);
        state.counters["counted"] = total;
    }
}
BENCHMARK(BM_TwentyBarePassesOverTheTargets);

} // namespace
