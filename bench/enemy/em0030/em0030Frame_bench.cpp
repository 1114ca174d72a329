// One em0030 frame (PreUpdate, Update, PostUpdate, idle on the battle
// floor, its player five units off: the line of sight, the climb ahead and
// the ground probe are its segment queries) beside cModel::UpdateMatrices
// of its model (goal: at most 3x, under 40 us); and twenty idle crawlers on
// five workers beside the same twenty one after another (goal: at most
// 1.3x the serial time over 5; the BesideSerial row times both in each
// iteration, its Steps twin each crawler's own step on both sides).

#include "enemy/em0030/Em0030World.h"

#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "esp/EspRuntime.h"
#include "hit/cDmgWk.h"
#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "support/BenchAtEnd.h"
#include "support/BenchSideBySide.h"
#include "support/BenchSideTimes.h"
#include "support/BenchWorkers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int kCrawlers = 20;
// The idle's turn to the player: rate and largest step.
constexpr float kIdleTurnRate = 0.03f, kHalfPi = 1.5707964f;
constexpr int kWorkers = 5;

struct cCrawlerBench {
    std::unique_ptr<em0030test::cCrawlerWorld> world = std::make_unique<em0030test::cCrawlerWorld>();
    em0030* crawler = nullptr;
    std::vector<em0030*> crowd;

    cCrawlerBench()
    {
        if (!world->packsReady || world->Player(em0030test::At(0.0f, -10.0f)) == nullptr)
            return;
        crawler = Idle(em0030test::At(0.0f, -5.0f));
        for (int i = 0; i < kCrawlers; ++i) {
            const float a = 0.7f * float(i), r = 3.0f + 0.4f * float(i);
            if (em0030* e = Idle(em0030test::At(r * std::sin(a), -10.0f - r * std::cos(a))))
                crowd.push_back(e);
        }
    }
    // Idle (start type 5) with its attack delay so long it never leaves.
    em0030* Idle(const D3DXVECTOR4& at)
    {
        em0030* e = world->Crawler(at, 5);
        if (e == nullptr)
            return nullptr;
        em0030test::cCrawlerWorld::Step(*e);
        e->workFlag = 1 << 30;
        e->noClimb = 1;
        return e;
    }
};

cCrawlerBench& Bench()
{
    return benchsupport::Shared<cCrawlerBench>();
}

// Runs a row on the idle crawler (skipped without it).
template <class Row>
void WithCrawler(benchmark::State& state, Row row)
{
    em0030* e = Bench().crawler;
    if (e == nullptr) {
        state.SkipWithError("no crawler");
        return;
    }
    row(e);
}

// The three phases as the object lists run them: the object current on
// its thread and its draws from gRandom taken from its own stream (where
// the workers would share one generator's line that the game's never do).
void Step(em0030* e)
{
    cObj::SetCurrentObject(e);
    {
        const cRandomStreamScope stream(e->random);
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
    }
    cObj::SetCurrentObject(nullptr);
}

// The idle frame's own required work alone: the damage volume's hit test
// (PreUpdate), the crowd count, the line of sight, the idle's turn blend
// (the two turn layers' weights), its motion step, root motion and turn
// to the player, effect 38 (started every idle frame), the ground probe,
// the matrix update, and of the post step the attack volumes from the
// motion's windows and the mesh groups. The dispatcher's field writes, the
// idle's timers, its cues and turn effect, and the shake, stun, prompt and
// pulse ticks are left out, so the row is a lower bound of the frame.
void FloorSteps(em0030* e)
{
    benchmark::DoNotOptimize(e->damageVolume().IsHit());
    benchmark::DoNotOptimize(ObjManager::CountCloserTargets(e, gPlayer));
    e->UpdateSight();
    e->UpdateTurnBlend();
    benchmark::DoNotOptimize(e->motion.Update());
    e->lastAngles = e->Angles();
    e->motion.ApplyRootMotion(1.0f, 1.0f);
    e->TurnToPlayer(kIdleTurnRate, kHalfPi);
    EspManager::CallEffect(nullptr, em0030::kOwner, 38, &e->timeScaleHandle, e, nullptr, nullptr, -1, nullptr, 0);
    benchmark::DoNotOptimize(e->UpdateGround());
    e->cModel::UpdateMatrices();
    e->UpdateSeqAttacks();
    e->UpdateMeshes();
    benchmark::DoNotOptimize(e->Root().world);
}

void BM_CrawlerFrame(benchmark::State& state)
{
    WithCrawler(state, [&state](em0030* e) {
        for (auto _ : state) {
            Step(e);
            benchmark::DoNotOptimize(e->action);
        }
        if (e->action != em0030::kActIdle)
            state.SkipWithError("the crawler left its idle");
    });
}
BENCHMARK(BM_CrawlerFrame);

void Matrices(em0030* e)
{
    e->cModel::UpdateMatrices();
    benchmark::DoNotOptimize(e->Root().world);
}

void BM_CrawlerModelMatrices(benchmark::State& state)
{
    WithCrawler(state, [&state](em0030* e) {
        for (auto _ : state)
            Matrices(e);
    });
}
BENCHMARK(BM_CrawlerModelMatrices);

// The floor alone.
void BM_CrawlerFrame_PartFloor(benchmark::State& state)
{
    WithCrawler(state, [&state](em0030* e) {
        for (auto _ : state)
            FloorSteps(e);
    });
}
BENCHMARK(BM_CrawlerFrame_PartFloor);

// The goal's figure under one load: the frame and the baseline in turn in
// each iteration ("ratio").
void BM_CrawlerFrameBesideMatrices(benchmark::State& state)
{
    WithCrawler(state, [&state](em0030* e) {
        benchsupport::TimeBeside(state, 20, [e] { Step(e); }, [e] { Matrices(e); });
        if (e->action != em0030::kActIdle)
            state.SkipWithError("the crawler left its idle");
    });
}
BENCHMARK(BM_CrawlerFrameBesideMatrices);

// The floor's figure the same way.
void BM_CrawlerFrame_PartFloorBesideMatrices(benchmark::State& state)
{
    WithCrawler(state, [&state](em0030* e) {
        benchsupport::TimeBeside(state, 20, [e] { FloorSteps(e); }, [e] { Matrices(e); });
    });
}
BENCHMARK(BM_CrawlerFrame_PartFloorBesideMatrices);

void BM_TwentyCrawlersSerial(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kCrawlers) {
        state.SkipWithError("no crowd");
        return;
    }
    for (auto _ : state)
        for (em0030* e : crowd)
            Step(e);
}
BENCHMARK(BM_TwentyCrawlersSerial)->UseRealTime();

void BM_TwentyCrawlersOnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().crowd;
    if (static_cast<int>(crowd.size()) < kCrawlers) {
        state.SkipWithError("no crowd");
        return;
    }
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](auto* e) { Step(e); });
}
BENCHMARK(BM_TwentyCrawlersOnFiveWorkers)->UseRealTime();

// The effects each frame starts end and are freed as the game's frame
// frees them, so that the calls never meet a full effect list (the rows
// before leave theirs).
template <class StepOne, class Before>
void CrawlersBesideSerial(benchmark::State& state, StepOne step, Before before)
{
    EspManager::KillAll();
    EspManager::Reclaim();
    benchsupport::RunBesideSerial(state, kWorkers, Bench().crowd, step, before, [] {
        EspManager::Update();
        EspManager::Reclaim();
    });
    state.counters["effects_listed"] = static_cast<double>(EspManager::Instances().Count());
}

bool HaveCrowd(benchmark::State& state)
{
    if (static_cast<int>(Bench().crowd.size()) >= kCrawlers)
        return true;
    state.SkipWithError("no crowd");
    return false;
}

// The goal's pair in one run: the twenty one after another and on the
// queue in each iteration (ratio: at most 1.3).
void BM_TwentyCrawlersOnFiveWorkersBesideSerial(benchmark::State& state)
{
    if (HaveCrowd(state))
        CrawlersBesideSerial(state, [](auto* e) { Step(e); }, [] {});
}
BENCHMARK(BM_TwentyCrawlersOnFiveWorkersBesideSerial)->UseRealTime();

// Each crawler's step timed on its own, as its job's slot records it (a
// job runs in one slot at a time): the serial pass's in the first slot, the
// queue's where a worker ran the job (the kicking thread's steps, on lines
// it already holds, are left out). step_serial_p50_ns and
// step_worker_p50_ns, the medians; step_ratio, their quotient: what a
// crawler itself costs more on a worker, apart from the pass's wakes and
// share.
class cStepTimes {
public:
    void Clear() { times_.Clear(1 << 18); }
    void Next() { times_.Next(); }
    void Step(em0030* e)
    {
        const auto from = Times::Clock::now();
        ::Step(e);
        const float ns = Times::Ns(from, Times::Clock::now());
        if (std::vector<float>* into = times_.Slot())
            Times::Add(into, 0, ns);
    }
    void Report(benchmark::State& state)
    {
        const float medians[2] = {times_.Median(0, 0), times_.Median(1, 0)};
        if (medians[0] <= 0.0f || medians[1] <= 0.0f)
            return;
        state.counters["step_serial_p50_ns"] = medians[0];
        state.counters["step_worker_p50_ns"] = medians[1];
        state.counters["step_ratio"] = medians[1] / medians[0];
    }
    static void OnKicker() { Times::tKicker = true; }

private:
    using Times = benchsupport::cSideTimes<1, kWorkers>;
    Times times_;
};

void BM_TwentyCrawlersOnFiveWorkersBesideSerialSteps(benchmark::State& state)
{
    if (!HaveCrowd(state))
        return;
    static cStepTimes times;
    times.Clear();
    cStepTimes::OnKicker();
    CrawlersBesideSerial(state, [](auto* e) { times.Step(e); }, [] { times.Next(); });
    times.Report(state);
}
BENCHMARK(BM_TwentyCrawlersOnFiveWorkersBesideSerialSteps)->UseRealTime();

} // namespace
