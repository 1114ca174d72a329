// One frame of the gun-wielding companion in combat (a volley at a foe 5
// units ahead: target, decision, guns, velocity, ground, attack volumes)
// beside its model's UpdateMatrices. Goal: at most 3x, under 40 us. And
// both in one run, side by side.

#include "enemy/PlainObjects.h"
#include "enemy/SoldierWorld.h"

#include "fixtures/motion/Pl0041Packs.h"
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

} // namespace
