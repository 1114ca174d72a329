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
#include "support/BenchSideBySide.h"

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

// Runs a row on the gunner's bench (skipped without it).
template <class Row>
void WithGunner(benchmark::State& state, Row row)
{
    cPl0044Bench& b = Pl0044Bench();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    row(b);
}

void ShootingFrame(cPl0044Bench& b)
{
    pl0044& g = *b.gunner;
    if (g.action != pl0044::kShoot || g.Target() == nullptr)
        b.Reset();
    g.Update();
    g.PostUpdate();
    g.UpdateFade();
}

// The shooting frame's required work alone: the target track, the two
// hand guns' step, the shooting motion's step, the head look, the recoil,
// the matrix update, the expressions and the attack volumes from the
// motion's windows. The commands, the frame reset, the dispatcher, the turn,
// the aura and the fade are left out, so the row is a lower bound of the
// frame.
void ShootingFloor(pl0044& g)
{
    g.TrackTarget();
    benchmark::DoNotOptimize(g.UpdateGuns(0, 0, 1.0f));
    benchmark::DoNotOptimize(g.motion.Update());
    g.UpdateHeadLook();
    g.UpdateRecoil();
    g.UpdateMatrices();
    g.expression.Update();
    g.UpdateAttackVolumes();
}

void BM_Pl0044ShootingFrame(benchmark::State& state)
{
    WithGunner(state, [&state](cPl0044Bench& b) {
        pl0044& g = *b.gunner;
        b.Reset();
        for (auto _ : state)
            ShootingFrame(b);
        state.counters["shots"] = static_cast<double>(g.shotsFired);
    });
}
BENCHMARK(BM_Pl0044ShootingFrame);

// The floor alone.
void BM_Pl0044ShootingFrame_PartFloor(benchmark::State& state)
{
    WithGunner(state, [&state](cPl0044Bench& b) {
        pl0044& g = *b.gunner;
        b.Reset();
        g.Update();
        g.PostUpdate();
        for (auto _ : state)
            ShootingFloor(g);
        state.counters["shots"] = static_cast<double>(g.shotsFired);
    });
}
BENCHMARK(BM_Pl0044ShootingFrame_PartFloor);

// A step and the bone update in turn, 20 of each an iteration, after one
// frame into the shooting (the hand guns armed).
void BesideBoneUpdate(benchmark::State& state, void (*step)(cPl0044Bench&))
{
    WithGunner(state, [&state, step](cPl0044Bench& b) {
        b.Reset();
        ShootingFrame(b);
        benchsupport::TimeBeside(state, 20, [&b, step] { step(b); }, [&b] { b.gunner->UpdateMatrices(); });
    });
}

// The goal's figure under one load: the frame and the baseline in turn in
// each iteration ("ratio").
void BM_Pl0044ShootingFrameBesideBoneUpdate(benchmark::State& state)
{
    BesideBoneUpdate(state, ShootingFrame);
}
BENCHMARK(BM_Pl0044ShootingFrameBesideBoneUpdate);

// The floor's figure the same way.
void BM_Pl0044ShootingFrame_PartFloorBesideBoneUpdate(benchmark::State& state)
{
    BesideBoneUpdate(state, [](cPl0044Bench& b) { ShootingFloor(*b.gunner); });
}
BENCHMARK(BM_Pl0044ShootingFrame_PartFloorBesideBoneUpdate);

void BM_Pl0044BoneUpdate(benchmark::State& state)
{
    WithGunner(state, [&state](cPl0044Bench& b) {
        for (auto _ : state)
            b.gunner->UpdateMatrices();
    });
}
BENCHMARK(BM_Pl0044BoneUpdate);

} // namespace
