// em0200 with both arms, the core and seven weak points: one frame of the
// body and its parts (PreUpdate, Update, PostUpdate), beside the sum of
// their matrix updates alone (goal: at most 3x); the idle's decisions (the
// attack choice while the player waits off the platform, the grab offers,
// the nearest chest weak point and the hums) beside seven squared
// distances (goal: at most 3x), the choice that starts an attack, and the
// tear-off struggle's frame beside the bare motion step (goal: at most 2x).

#include "ContentClassMakes.h"
#include "enemy/em0200/Em0200World.h"

#include "obj/Player.h"
#include "support/BenchAtEnd.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

struct cFrameBench {
    std::unique_ptr<em0200test::cEm0200World> world = std::make_unique<em0200test::cEm0200World>(3);
    em0200* boss = nullptr;

    cFrameBench()
    {
        // The factory makes the boss and its parts as the program does.
        InstallContentClassMakes();
        if (!world->packReady)
            return;
        boss = world->Boss();
        if (boss == nullptr || boss->CountWeakPoints() != 7 || boss->Core() == nullptr || boss->Arm(0) == nullptr ||
            boss->Arm(1) == nullptr) {
            boss = nullptr;
            return;
        }
        world->Player(enemytest::At(0.0f, 0.0f, -30.0f));
        em0200test::cEm0200World::StepAll(*boss, 2);
    }
};

cFrameBench& Bench()
{
    return benchsupport::Shared<cFrameBench>();
}

void BM_Em0200Frame(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    for (auto _ : state) {
        em0200test::cEm0200World::StepAll(*e, 1);
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em0200Frame);

void BM_Em0200MatricesAlone(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    for (auto _ : state) {
        e->UpdateMatrices();
        for (std::size_t i = 0; i < em0200::kParts; ++i)
            if (cObj* o = e->parts[i].Get(); o != nullptr && !o->IsRetired())
                static_cast<cGameObj*>(o)->UpdateMatrices();
        for (std::size_t i = 0; i < em0200::kWeakSlots; ++i)
            if (cObj* o = e->weakPoints[i].Get(); o != nullptr && !o->IsRetired())
                static_cast<cGameObj*>(o)->UpdateMatrices();
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em0200MatricesAlone);

void BM_Em0200Decisions(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    // A platform the player does not stand on: the choice waits.
    e->platform.Set(e->WeakPoint(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(e->ChooseAttack());
        e->UpdateGrabOffers();
        e->PickNearestChestWeakPoint();
        e->UpdateWeakPointHum();
        e->UpdateHandHum();
    }
    e->platform.Clear();
}
BENCHMARK(BM_Em0200Decisions);

void BM_Em0200SevenDistances(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    for (auto _ : state) {
        float best = 1e30f;
        for (int slot = 2; slot < em0200::kWeakSlots; ++slot)
            if (em020c* w = e->WeakPoint(slot)) {
                const D3DXVECTOR4& a = w->Position();
                const D3DXVECTOR4& b = gPlayer->centre;
                const float x = a.x - b.x, y = a.y - b.y, z = a.z - b.z;
                best = std::min(best, x * x + y * y + z * z);
            }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_Em0200SevenDistances);

// The choice that starts an attack (its log line included).
void BM_Em0200ChooseAndStart(benchmark::State& state)
{
    em0200* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no em0200");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(e->ChooseAttack());
}
BENCHMARK(BM_Em0200ChooseAndStart);

// The tear-off struggle's frame (the mash score, the balance, the two
// layers' weights, the props' lean, the body motion, the hand poses and the
// matrices) beside the body's bare motion step and matrices (goal: at most
// 2x). The boss is put into the struggle's third step first (these run
// last: the benches above see the idle).
em0200* Struggling()
{
    em0200* e = Bench().boss;
    if (e == nullptr)
        return nullptr;
    if (!e->IsAction(cObj::kModeNormal, em0200::Act::TearOffA) || e->step != 3) {
        // A smash of the frames above may have slowed the world.
        e->StopSlowMotion();
        e->SetAction(cObj::kModeNormal, em0200::Act::TearOffA, 0, 0);
        for (int f = 0; f < 600 && e->step != 3; ++f)
            em0200test::cEm0200World::StepAll(*e, 1);
    }
    return e->step == 3 ? e : nullptr;
}

void BM_Em0200StruggleFrame(benchmark::State& state)
{
    em0200* e = Struggling();
    if (e == nullptr) {
        state.SkipWithError("no struggle");
        return;
    }
    for (auto _ : state) {
        e->StruggleFrame();
        e->UpdateHandPoses();
        e->UpdateMatrices();
        benchmark::DoNotOptimize(e->ActionScratch.timer1);
    }
}
BENCHMARK(BM_Em0200StruggleFrame);

void BM_Em0200BareMotionAndMatrices(benchmark::State& state)
{
    em0200* e = Struggling();
    if (e == nullptr) {
        state.SkipWithError("no struggle");
        return;
    }
    for (auto _ : state) {
        e->motion.Update();
        e->UpdateMatrices();
        benchmark::DoNotOptimize(e->Position().x);
    }
}
BENCHMARK(BM_Em0200BareMotionAndMatrices);

} // namespace
