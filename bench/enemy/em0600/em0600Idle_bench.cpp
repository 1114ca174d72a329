// em0600 idling with its seven limbs, their fourteen faces and a weapon:
// one frame of the body and its 22 pieces, beside the matrix updates of the
// same 23 models alone (goal: at most 2x).

#include "enemy/em0600/Em0600World.h"

#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

struct cIdleBench {
    std::unique_ptr<em0600test::cEm0600World> world = std::make_unique<em0600test::cEm0600World>();
    em0600* boss = nullptr;
    std::vector<cGameObj*> models;

    cIdleBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        if (boss == nullptr)
            return;
        // The weapon slot holds a limb of its own (the weapon's pack is not
        // the family's): the 22nd piece.
        if (em0601* held = world->Limb(0, false))
            boss->weapon.Set(held);
        world->Player(D3DXVECTOR4(0.0f, 0.0f, -40.0f, 1.0f));
        // Behind the boss: the idle turns and never decides.
        boss->frontBlastCooldown = 1e9f;
        models.push_back(boss);
        for (int k = 0; k < em0600::kLimbs; ++k)
            if (em0601* l = boss->Limb(k)) {
                models.push_back(l);
                for (int i = 0; i < em0601::kFaces; ++i)
                    if (em060c* f = l->Face(i))
                        models.push_back(f);
            }
        if (auto* w = dynamic_cast<cGameObj*>(boss->weapon.Get()))
            models.push_back(w);
        for (int f = 0; f < 2; ++f)
            em0600test::cEm0600World::Frame(*boss);
    }
};

cIdleBench& Bench()
{
    return benchsupport::OneAtATime<cIdleBench>();
}

void BM_Em0600IdleFrame(benchmark::State& state)
{
    cIdleBench& b = Bench();
    if (b.boss == nullptr || b.models.size() != 23) {
        state.SkipWithError("no em0600 with its 22 pieces");
        return;
    }
    for (auto _ : state) {
        em0600test::cEm0600World::Frame(*b.boss);
        if (auto* w = dynamic_cast<cGameObj*>(b.boss->weapon.Get())) {
            w->Update();
            w->PostUpdate();
        }
        if (b.boss->action != em0600::kActIdle)
            b.boss->StartAction(em0600::kActIdle);
        benchmark::DoNotOptimize(b.boss->Position().x);
    }
}
BENCHMARK(BM_Em0600IdleFrame);

void BM_Em0600MatricesAlone(benchmark::State& state)
{
    cIdleBench& b = Bench();
    if (b.boss == nullptr || b.models.size() != 23) {
        state.SkipWithError("no em0600 with its 22 pieces");
        return;
    }
    for (auto _ : state) {
        for (cGameObj* m : b.models)
            m->UpdateMatrices();
        benchmark::DoNotOptimize(b.boss->Position().x);
    }
}
BENCHMARK(BM_Em0600MatricesAlone);

} // namespace
