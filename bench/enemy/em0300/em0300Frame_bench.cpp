// em0300's idle frame with its 17 parts (eleven segments, three faces,
// three striking parts: the body's phases, the parts' Update and
// PostUpdate), beside UpdateMatrices of the same 18 models (goal: at most
// 2x, and 150 us); both in one run, side by side; and the frame's floor.

#include "enemy/em0300/Em0300World.h"

#include "enemy/common/PartFrame.h"
#include "hit/cDmgWk.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

struct cBossBench {
    std::unique_ptr<em0300test::cEm0300World> world = std::make_unique<em0300test::cEm0300World>();
    em0300* boss = nullptr;

    cBossBench()
    {
        if (!world->packReady)
            return;
        boss = world->Boss();
        world->Player(D3DXVECTOR4(0.0f, 0.0f, 60.0f, 1.0f));
        if (boss != nullptr)
            boss->timeScale = 1.0f;
    }
};

cBossBench& Bench()
{
    return benchsupport::Shared<cBossBench>();
}

template <class F>
void EachPart(em0300& e, F&& f)
{
    for (int i = 0; i < em0300::kSegments; ++i)
        if (em0301* s = e.Segment(i))
            f(*s);
    for (int i = 0; i < em0300::kFaces; ++i)
        if (em0302* s = e.Face(i))
            f(*s);
    for (int i = 0; i < em0300::kSides; ++i)
        if (em0303* s = e.Side(i))
            f(*s);
}

// One idle frame (out of line: a profile counts one call a frame).
[[gnu::noinline]] void IdleFrame(em0300& e)
{
    // Idle: no attack is chosen while the start delay runs.
    e.startDelay = 60.0f;
    e.PreUpdate();
    e.Update();
    EachPart(e, [](MotionTablePart& p) { p.Update(); });
    EachPart(e, [](MotionTablePart& p) { p.PostUpdate(); });
    e.PostUpdate();
    benchmark::DoNotOptimize(e.action);
}

// The idle frame's required work alone. The body: the three faces' hit
// queries, the idle motion's step, the face's turn toward the player with
// the root motion and the tilt toward it, the matrices, the grab node
// published, the window attacks. Each segment: its parent's bone, its
// motion step, its matrices. Each face: its parent's bone, the aim and its
// two layers' weights, the motion step, the matrices, the strike volumes
// from its windows and the tip sphere. Each striking part: its parent's
// bone, the motion step, the overlay motion, the matrices, the strike
// volumes and the tip sphere. The command queues, the halt and flag tests,
// the action dispatch, the timers, the spacing count, the ring look-ups,
// the gauge, the sequence events, the open meshes and the activity
// follow-ups are left out, so the row is a lower bound of the frame.
[[gnu::noinline]] void IdleFloor(em0300& e)
{
    int hits = 0;
    for (int i = 0; i < em0300::kFaces; ++i)
        if (em0302* f = e.Face(i))
            hits += f->GetHitVolume() != nullptr ? 1 : 0;
    benchmark::DoNotOptimize(hits);
    benchmark::DoNotOptimize(e.motion.Update());
    e.TurnFace(0.1f, 0.017453292f);
    e.motion.ApplyRootMotion(1.0f, 1.0f);
    e.AlignUpToTarget(e.tiltRate, e.tiltStep);
    e.UpdateMatrices();
    e.PublishLinkWords();
    e.UpdateAttacks();
    for (int i = 0; i < em0300::kSegments; ++i)
        if (em0301* s = e.Segment(i)) {
            PartFrame::FollowParent(*s);
            benchmark::DoNotOptimize(s->motion.Update());
            s->UpdateMatrices();
        }
    for (int i = 0; i < em0300::kFaces; ++i)
        if (em0302* f = e.Face(i)) {
            PartFrame::FollowParent(*f);
            f->UpdateAim();
            benchmark::DoNotOptimize(f->motion.Update());
            f->UpdateMatrices();
            benchmark::DoNotOptimize(f->UpdateStrikes());
            benchmark::DoNotOptimize(f->UpdateTipStrike());
        }
    for (int i = 0; i < em0300::kSides; ++i)
        if (em0303* s = e.Side(i)) {
            PartFrame::FollowParent(*s);
            benchmark::DoNotOptimize(s->motion.Update());
            s->UpdateOverlayMotion();
            s->UpdateMatrices();
            benchmark::DoNotOptimize(s->UpdateStrikes());
            benchmark::DoNotOptimize(s->UpdateTipStrike());
        }
    benchmark::DoNotOptimize(e.Position().x);
}

// Two of the floor's steps alone: each of the 18 models' motion step and
// its matrices.
[[gnu::noinline]] void MotionAndMatrices(em0300& e)
{
    benchmark::DoNotOptimize(e.motion.Update());
    e.UpdateMatrices();
    EachPart(e, [](MotionTablePart& p) {
        benchmark::DoNotOptimize(p.motion.Update());
        p.UpdateMatrices();
    });
    benchmark::DoNotOptimize(e.Position().x);
}

[[gnu::noinline]] void AllMatrices(em0300& e)
{
    e.UpdateMatrices();
    EachPart(e, [](MotionTablePart& p) { p.UpdateMatrices(); });
    benchmark::DoNotOptimize(e.Position());
}

// Runs a row on the boss (skipped without it).
template <class Row>
void WithBoss(benchmark::State& state, Row row)
{
    em0300* e = Bench().boss;
    if (e == nullptr) {
        state.SkipWithError("no boss");
        return;
    }
    row(*e);
}

void BM_BossIdleFrame(benchmark::State& state)
{
    WithBoss(state, [&state](em0300& e) {
        for (auto _ : state)
            IdleFrame(e);
    });
}
BENCHMARK(BM_BossIdleFrame);

// The floor alone, after one idle frame.
void BM_BossIdleFrame_PartFloor(benchmark::State& state)
{
    WithBoss(state, [&state](em0300& e) {
        IdleFrame(e);
        for (auto _ : state)
            IdleFloor(e);
    });
}
BENCHMARK(BM_BossIdleFrame_PartFloor);

// The goal's figure under one load: 20 frames and 20 of the baseline in
// turn in each iteration ("ratio").
void BM_BossIdleFrameBesideMatrices(benchmark::State& state)
{
    WithBoss(state, [&state](em0300& e) {
        benchsupport::TimeBeside(state, 20, [&e] { IdleFrame(e); }, [&e] { AllMatrices(e); });
    });
}
BENCHMARK(BM_BossIdleFrameBesideMatrices);

// The floor's figure the same way.
void BM_BossIdleFrame_PartFloorBesideMatrices(benchmark::State& state)
{
    WithBoss(state, [&state](em0300& e) {
        IdleFrame(e);
        benchsupport::TimeBeside(state, 20, [&e] { IdleFloor(e); }, [&e] { AllMatrices(e); });
    });
}
BENCHMARK(BM_BossIdleFrame_PartFloorBesideMatrices);

// The motion steps and matrices the same way: alone they take more than
// the goal allows the whole frame.
void BM_BossIdleMotionAndMatricesBesideMatrices(benchmark::State& state)
{
    WithBoss(state, [&state](em0300& e) {
        IdleFrame(e);
        benchsupport::TimeBeside(state, 20, [&e] { MotionAndMatrices(e); }, [&e] { AllMatrices(e); });
    });
}
BENCHMARK(BM_BossIdleMotionAndMatricesBesideMatrices);

void BM_BossModelsUpdateMatrices(benchmark::State& state)
{
    WithBoss(state, [&state](em0300& e) {
        for (auto _ : state)
            AllMatrices(e);
    });
}
BENCHMARK(BM_BossModelsUpdateMatrices);

} // namespace
