// em00b0 with its four parts in a volley on foot: one frame of the body and
// its parts, beside the sum of their matrix updates alone (goal: at most
// 3x).

#include "enemy/em00b0/Em00b0World.h"

#include "hit/cDmgWk.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cVolleyBench {
    std::unique_ptr<em00b0test::cEm00b0World> world = std::make_unique<em00b0test::cEm00b0World>();
    em00b0* body = nullptr;

    cVolleyBench()
    {
        if (!world->ready || !world->AddBodyPack() || !world->AddPartPacks())
            return;
        body = world->BodyWithParts(2);
        if (body == nullptr)
            return;
        world->Player(enemytest::At(0.0f, 0.0f, 15.0f));
        body->SetAction(cObj::kModeNormal, em00b0::kActVolley, 0, 0);
        em00b0test::cEm00b0World::Frame(*body);
    }
};

cVolleyBench& Bench()
{
    return benchsupport::Shared<cVolleyBench>();
}

// Runs a row on the body in its volley (skipped without it).
template <class Row>
void WithBody(benchmark::State& state, Row row)
{
    em00b0* e = Bench().body;
    if (e == nullptr) {
        state.SkipWithError("no em00b0");
        return;
    }
    row(e);
}

// The volley frame's required work alone: the body's fourteen damage
// volume tests (PreUpdate), its motion step, the ground check, its matrix
// update and its three cloths (the body cloth's step, the other two in the
// cloth phase); each part's hang on its bone, its motion step and its
// matrix update. The dispatcher's field writes, the waves, the shots'
// timers, the mesh groups and the fades are left out, so the row is a lower
// bound of the frame.
void FloorSteps(em00b0* e)
{
    int hits = 0;
    for (int i = 0; i < em00b0::kDamageVolumes; ++i)
        hits += e->damageVolume(i).IsHit();
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(e->motion.Update());
    benchmark::DoNotOptimize(e->CheckGround());
    e->UpdateMatrices();
    e->StepBodyCloth();
    e->UpdateCloth();
    for (std::size_t i = 0; i < em00b0::kParts; ++i)
        if (em00b0Part* part = AsEm00b0Part(e->parts[i].Get()); part != nullptr && !part->IsRetired()) {
            if (part->attached != 0)
                part->link.Follow(*part);
            benchmark::DoNotOptimize(part->motion.Update());
            part->UpdateMatrices();
        }
    benchmark::DoNotOptimize(e->Position().x);
}

void VolleyFrame(em00b0* e)
{
    em00b0test::cEm00b0World::Frame(*e);
    if (e->action != em00b0::kActVolley)
        e->SetAction(cObj::kModeNormal, em00b0::kActVolley, 0, 0);
    benchmark::DoNotOptimize(e->Position().x);
}

void MatricesAlone(em00b0* e)
{
    e->UpdateMatrices();
    for (std::size_t i = 0; i < em00b0::kParts; ++i)
        if (cObj* o = e->parts[i].Get(); o != nullptr && !o->IsRetired())
            if (auto* part = dynamic_cast<cGameObj*>(o))
                part->UpdateMatrices();
    benchmark::DoNotOptimize(e->Position().x);
}

void BM_Em00b0VolleyFrame(benchmark::State& state)
{
    WithBody(state, [&state](em00b0* e) {
        for (auto _ : state)
            VolleyFrame(e);
    });
}
BENCHMARK(BM_Em00b0VolleyFrame);

// The floor alone.
void BM_Em00b0VolleyFrame_PartFloor(benchmark::State& state)
{
    WithBody(state, [&state](em00b0* e) {
        for (auto _ : state)
            FloorSteps(e);
    });
}
BENCHMARK(BM_Em00b0VolleyFrame_PartFloor);

// The goal's figure under one load: the frame and the baseline in turn in
// each iteration ("ratio").
void BM_Em00b0VolleyFrameBesideMatrices(benchmark::State& state)
{
    WithBody(state, [&state](em00b0* e) {
        benchsupport::TimeBeside(state, 5, [e] { VolleyFrame(e); }, [e] { MatricesAlone(e); });
    });
}
BENCHMARK(BM_Em00b0VolleyFrameBesideMatrices);

// The floor's figure the same way.
void BM_Em00b0VolleyFrame_PartFloorBesideMatrices(benchmark::State& state)
{
    WithBody(state, [&state](em00b0* e) {
        benchsupport::TimeBeside(state, 5, [e] { FloorSteps(e); }, [e] { MatricesAlone(e); });
    });
}
BENCHMARK(BM_Em00b0VolleyFrame_PartFloorBesideMatrices);

void BM_Em00b0MatricesAlone(benchmark::State& state)
{
    WithBody(state, [&state](em00b0* e) {
        for (auto _ : state)
            MatricesAlone(e);
    });
}
BENCHMARK(BM_Em00b0MatricesAlone);

} // namespace
