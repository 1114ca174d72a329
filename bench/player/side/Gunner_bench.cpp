// One frame of the gun-wielding companion in combat (a volley at a foe 5
// units ahead: target, decision, guns, velocity, ground, attack volumes)
// beside its model's UpdateMatrices. Goal: at most 3x, under 40 us. And
// both in one run, side by side, and the frame's floor.

#include "enemy/PlainObjects.h"
#include "enemy/SoldierWorld.h"

#include "fixtures/motion/Pl0041Packs.h"
#include "hit/cDmgWk.h"
#include "obj/ObjSpawnInfo.h"
#include "player/side/pl0041/pl0041.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t kFoe = 0x2fff0;

struct cGunnerBench {
    std::unique_ptr<enemytest::cSoldierWorld> world = std::make_unique<enemytest::cSoldierWorld>();
    enemytest::cPlainObjects plain{{pl0041::kWp0030, 0x60011, kFoe}, {pl0043::kId, 0x60004, pl0041::kId}};
    pl0041* gunner = nullptr;
    cGameObj* foe = nullptr;

    cGunnerBench()
    {
        if (!world->ready || !world->AddPack(fixtures::Pl0041Pack(), "pl0041.dat") ||
            !world->AddPack(fixtures::Pl0043Pack(), "pl0043.dat"))
            return;
        foe = dynamic_cast<cGameObj*>(world->Make(kFoe, ObjSpawnInfo{}));
        gunner = AsPl0041(world->Make(pl0041::kId, ObjSpawnInfo{}));
        if (foe == nullptr || gunner == nullptr)
            return;
        foe->hp = 1000;
        foe->Position() = D3DXVECTOR4(0.0f, 0.0f, 5.0f, 1.0f);
        foe->Activate();
        foe->UpdateMatrices();
    }
    void Reset()
    {
        gunner->target.Set(foe);
        gunner->SetAction(cObj::kModeNormal, pl0041::kVolley, 0, 0);
    }
};

cGunnerBench& Gunner()
{
    return benchsupport::OneAtATime<cGunnerBench>();
}

// One combat frame (out of line: a profile counts one call a frame).
[[gnu::noinline]] void CombatFrame(cGunnerBench& b)
{
    pl0041& c = *b.gunner;
    if (c.action != pl0041::kVolley)
        b.Reset();
    c.PreUpdate();
    c.Update();
    c.PostUpdate();
}

// The volley's shooting step's required work alone: the five hurt
// volumes placed and asked for hits, the target's place read and taken
// into the root's frame, the motion's step and its overlay layer's, the
// gun slot's aim and shot, the velocity, the ground snap, the matrices,
// the expressions, the attack volumes from the motion's windows and the
// mesh groups. The frame reset, the dispatcher and the step's timer, the
// turn and root motion near the target, the stun marker, the timers, the
// intro effect and the guns' activity are left out, so the row is a lower
// bound of the frame.
[[gnu::noinline]] void CombatFloor(pl0041& c)
{
    for (int i = 0; i < pl0041::kHurtVolumes; ++i) {
        cDmgWk& d = c.Hurt(i);
        d.UpdateWorld();
        benchmark::DoNotOptimize(d.IsHit());
    }
    c.SeeTarget();
    c.TrackTarget();
    benchmark::DoNotOptimize(c.motion.Update());
    benchmark::DoNotOptimize(c.OverlayLayer().Update());
    benchmark::DoNotOptimize(c.UpdateGuns(0, 0, 1.0f));
    c.ApplyVelocity();
    benchmark::DoNotOptimize(c.ProbeGround());
    c.UpdateMatrices();
    c.expression.Update();
    c.UpdateAttackVolumes();
    c.ApplyMeshGroups();
}

// Frames into the volley until it shoots (its step 3), at most 200.
void IntoShooting(cGunnerBench& b)
{
    b.Reset();
    for (int i = 0; i < 200 && b.gunner->step != 3; ++i)
        CombatFrame(b);
}

void BM_GunnerCombatFrame(benchmark::State& state)
{
    cGunnerBench& b = Gunner();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    b.Reset();
    for (auto _ : state)
        CombatFrame(b);
}
BENCHMARK(BM_GunnerCombatFrame);

void BM_GunnerBoneUpdate(benchmark::State& state)
{
    cGunnerBench& b = Gunner();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    for (auto _ : state)
        b.gunner->UpdateMatrices();
}
BENCHMARK(BM_GunnerBoneUpdate);

// The goal in one run, 20 of each side by side ("ratio").
void BM_GunnerCombatFrameBesideBoneUpdate(benchmark::State& state)
{
    cGunnerBench& b = Gunner();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    b.Reset();
    benchsupport::SideBySide(
        state, 20, "frame_ns", [&b] { CombatFrame(b); }, "bones_ns", [&b] { b.gunner->UpdateMatrices(); });
}
BENCHMARK(BM_GunnerCombatFrameBesideBoneUpdate);

// A floor row in the volley's shooting step (skipped without the gunner);
// "step" is the step it ran in.
template <class Row>
void InShooting(benchmark::State& state, Row row)
{
    cGunnerBench& b = Gunner();
    if (b.gunner == nullptr) {
        state.SkipWithError("no gunner");
        return;
    }
    IntoShooting(b);
    row(*b.gunner);
    state.counters["step"] = static_cast<double>(b.gunner->step);
}

// The floor alone.
void BM_GunnerCombatFrame_PartFloor(benchmark::State& state)
{
    InShooting(state, [&state](pl0041& c) {
        for (auto _ : state)
            CombatFloor(c);
    });
}
BENCHMARK(BM_GunnerCombatFrame_PartFloor);

// The floor's figure beside the bone update, as the frame's.
void BM_GunnerCombatFrame_PartFloorBesideBoneUpdate(benchmark::State& state)
{
    InShooting(state, [&state](pl0041& c) {
        benchsupport::TimeBeside(state, 20, [&c] { CombatFloor(c); }, [&c] { c.UpdateMatrices(); });
    });
}
BENCHMARK(BM_GunnerCombatFrame_PartFloorBesideBoneUpdate);

} // namespace
