// One shooting frame of the four-gun character pl0044 (both hand guns
// armed at a target 5 units ahead: target, guns, recoil, velocity, ground,
// the post step and fade) beside its model's UpdateMatrices. Goal: at most
// 3x.

#include "enemy/PlainObjects.h"
#include "enemy/SoldierWorld.h"

#include "obj/ObjSpawnInfo.h"
#include "player/side/GunnerPack.h"
#include "player/side/pl0044/pl0044.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t kAim = 0x2fff1;

struct cPl0044Bench {
    std::unique_ptr<enemytest::cSoldierWorld> world = std::make_unique<enemytest::cSoldierWorld>();
    enemytest::cPlainObjects plain{{0x60004, kAim}, {pl0044::kId}};
    pl0044* gunner = nullptr;
    cGameObj* aim = nullptr;

    cPl0044Bench()
    {
        if (!world->ready || !world->AddPack(gunner_test::GunnerPack(), "pl0044.dat"))
            return;
        aim = dynamic_cast<cGameObj*>(world->Make(kAim, ObjSpawnInfo{}));
        gunner = dynamic_cast<pl0044*>(world->Make(pl0044::kId, ObjSpawnInfo{}));
        if (aim == nullptr || gunner == nullptr)
            return;
        aim->hp = 1000;
        aim->Position() = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
        aim->Activate();
        aim->UpdateMatrices();
    }
    void Reset()
    {
        gunner->target.Set(aim);
        gunner->SetAction(cObj::kModeNormal, pl0044::kShoot, 2, 0);
    }
};

cPl0044Bench& Pl0044Bench()
{
    return benchsupport::OneAtATime<cPl0044Bench>();
}

void BM_Pl0044ShootingFrame(benchmark::State& state)
{
    cPl0044Bench& b = Pl0044Bench();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    pl0044& g = *b.gunner;
    b.Reset();
    for (auto _ : state) {
        if (g.action != pl0044::kShoot || g.Target() == nullptr)
            b.Reset();
        g.Update();
        g.PostUpdate();
        g.UpdateFade();
    }
    state.counters["shots"] = static_cast<double>(g.shotsFired);
}
BENCHMARK(BM_Pl0044ShootingFrame);

void BM_Pl0044BoneUpdate(benchmark::State& state)
{
    cPl0044Bench& b = Pl0044Bench();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    for (auto _ : state)
        b.gunner->UpdateMatrices();
}
BENCHMARK(BM_Pl0044BoneUpdate);

} // namespace
