// One em0070 frame (PreUpdate, Update, PostUpdate) standing in the base
// pose on the battle floor, its player five units off (in combat range),
// beside cModel::UpdateMatrices of its model (goal: at most 3x, under
// 50 us). Twenty em0070 (five of them em0073, which group) stepped on the
// five workers of the "MoveJob" queue beside the same twenty one after
// another (goal: at most 1.3x the serial frame over 5, serial_fifth_us; the
// BesideSerial row times both in each iteration), and the queue's empty
// pass. Five selections with 30 targets in the target list's snapshot
// beside a bare loop of squared distances over them (goal: at most 2x; the
// Beside row times both in each iteration). em0070's figure id050f: its reduced Update beside em0070's own
// Update of the enemy on the same pack (goal: at most 0.7x; these rows run
// last, so the figure stands in the world of no other row).

#include "enemy/em0070/Em0070World.h"

#include "enemy/PlainObjects.h"
#include "enemy/figure/id050d.h"
#include "demodata/DemoEnemies.h"
#include "fixtures/DatWriter.h"
#include "obj/ObjCommandQueue.h"
#include "obj/TargetManager.h"
#include "support/BenchAtEnd.h"
#include "support/BenchFloors.h"
#include "support/BenchSideBySide.h"
#include "support/BenchWorkers.h"

#include "hw/math/cRandom.h"
#include "hw/thread/HwThreadSlot.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kPlainTarget = 0x2ff00;
constexpr int kCrowd = 20, kWorkers = 5, kChoosers = 5, kTargets = 30;

struct cEm0070Bench {
    std::unique_ptr<em0070test::cEm0070World> world = std::make_unique<em0070test::cEm0070World>();
    std::unique_ptr<enemytest::cPlainObjects> plain =
        std::make_unique<enemytest::cPlainObjects>(std::initializer_list<std::uint32_t>{kPlainTarget});
    em0070* enemy = nullptr;
    std::vector<em0070*> crowd;
    em0070* choosers[kChoosers] = {};
    D3DXVECTOR4 points[kTargets] = {};
    bool selectReady = false;
    id050f* figure = nullptr;
    bool figureTried = false;

    cEm0070Bench()
    {
        if (!world->packReady || world->Player(em0070test::At(0.0f, 0.0f, 5.0f)) == nullptr)
            return;
        enemy = world->Enemy(em0070::kFirstId);
    }
    // Made at first use (near targets change the lone one's spacing): two
    // rings of ten around the player, three and seven units off.
    std::vector<em0070*>& Crowd()
    {
        if (!crowd.empty() || enemy == nullptr)
            return crowd;
        for (int i = 0; i < kCrowd; ++i) {
            const float r = i < 10 ? 3.0f : 7.0f;
            const float a = 0.6283185f * static_cast<float>(i % 10);
            const std::uint32_t id = i % 4 == 0 ? em0070::kEm0073 : em0070::kFirstId;
            em0070* e = world->Enemy(id, 0, 0, 1, em0070test::At(r * std::sin(a), 0.0f, 5.0f + r * std::cos(a)));
            if (e == nullptr)
                return crowd;
            e->SetAction(cObj::kModeNormal, 5, 0, 0);
            crowd.push_back(e);
        }
        TargetManager::Update();
        return crowd;
    }
    // Five choosers of their own (no other row steps them, so each row
    // finds them as placed), facing +z around the player at (0, 0, 5): six
    // ahead, two half-left and half-right (the side rolls), six behind, and
    // eleven ahead a little right (the far roll); with the lone enemy, the
    // crowd and plain objects around the player, 30 targets.
    bool Selections()
    {
        if (selectReady || Crowd().size() < static_cast<std::size_t>(kCrowd))
            return selectReady;
        const D3DXVECTOR4 spots[kChoosers] = {em0070test::At(0.0f, 0.0f, -1.0f), em0070test::At(-3.0f, 0.0f, 2.0f),
                                              em0070test::At(3.0f, 0.0f, 2.0f), em0070test::At(0.0f, 0.0f, 11.0f),
                                              em0070test::At(6.0f, 0.0f, -5.0f)};
        for (int i = 0; i < kChoosers; ++i)
            if ((choosers[i] = world->Enemy(em0070::kFirstId, 0, 0, 1, spots[i])) == nullptr)
                return false;
        for (int i = TargetManager::Count(); i < kTargets; ++i) {
            ObjSpawnInfo spawn;
            spawn.position = em0070test::At(static_cast<float>(i % 6) * 4.0f - 10.0f, 0.0f, -static_cast<float>(i / 6) * 4.0f);
            auto* object = static_cast<cGameObj*>(world->Make(kPlainTarget, spawn, false));
            if (object == nullptr || TargetManager::Add(object) == 0)
                return false;
        }
        TargetManager::Update();
        selectReady = TargetManager::Count() >= kTargets;
        for (int i = 0; selectReady && i < kTargets; ++i)
            points[i] = TargetManager::Entry(i)->Position();
        return selectReady;
    }
    // Each selection row starts from the same state: the distances the
    // choice reads measured, the first approach not yet made, the
    // generator seeded.
    void StartSelections()
    {
        for (em0070* e : choosers) {
            e->MeasurePlayer();
            e->closeRange = 0;
            e->lastAttackDir = 0;
        }
        gRandom.SetSeed(0x7007);
    }
    // One pass: each chooser back in its idle with its waits run out,
    // choosing.
    void ChooseOnce()
    {
        for (em0070* e : choosers) {
            e->SetAction(cObj::kModeNormal, 5, 0, 0);
            e->rangedWait = e->chargeWait = 0.0f;
            benchmark::DoNotOptimize(e->SelectAction());
        }
    }
    // Made at first use, ten units off the enemy: id050f runs em0071's
    // loader, posed by the viewer's pack.
    id050f* Figure()
    {
        if (figureTried || enemy == nullptr)
            return figure;
        figureTried = true;
        const fixtures::Bytes pose = fixtures::BuildDat(
            {{"em0070_000.mot", "mot", demodata::FamilyMotionImage({0x000, 40, true, 0.02f, 0, 0, 0})}});
        if (!world->AddPack(demodata::Em0070Pack("em0071"), "em0071.dat") || !world->AddPack(pose, "ra80.dat"))
            return nullptr;
        ObjSpawnInfo spawn;
        spawn.position = em0070test::At(10.0f, 0.0f, -10.0f);
        figure = dynamic_cast<id050f*>(world->Make(id050f::kFigureId, spawn));
        return figure;
    }
};

cEm0070Bench& Bench()
{
    return benchsupport::Shared<cEm0070Bench>();
}

void BM_Em0070Frame(benchmark::State& state)
{
    em0070* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0070");
        return;
    }
    for (auto _ : state) {
        e->PreUpdate();
        e->Update();
        e->PostUpdate();
        benchmark::DoNotOptimize(e->action);
    }
}
BENCHMARK(BM_Em0070Frame);

void BM_Em0070ModelMatrices(benchmark::State& state)
{
    em0070* e = Bench().enemy;
    if (e == nullptr) {
        state.SkipWithError("no em0070");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0070ModelMatrices);

// The frame's serial point: the commands held for this frame come due and
// the group records are published.
void SerialPoint()
{
    ObjCommandQueue::BeginFrame();
    TargetManager::Update();
}

void StepEnemy(em0070* e)
{
    e->PreUpdate();
    e->Update();
    e->PostUpdate();
}

void BM_TwentyEm0070OnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().Crowd();
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](em0070* e) { StepEnemy(e); }, SerialPoint);
}
BENCHMARK(BM_TwentyEm0070OnFiveWorkers)->UseRealTime();

// The goal's pair in one run: the twenty serially and on the queue in each
// iteration (ratio: at most 1.3).
void BM_TwentyEm0070OnFiveWorkersBesideSerial(benchmark::State& state)
{
    auto& crowd = Bench().Crowd();
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    benchsupport::RunBesideSerial(state, kWorkers, crowd, [](em0070* e) { StepEnemy(e); }, SerialPoint);
}
BENCHMARK(BM_TwentyEm0070OnFiveWorkersBesideSerial)->UseRealTime();

// The same passes with nothing to do: the workers' own cost a frame.
void BM_EmptyOnFiveWorkers(benchmark::State& state)
{
    auto& crowd = Bench().Crowd();
    benchsupport::RunOnWorkers(state, kWorkers, crowd, [](em0070* e) { benchmark::DoNotOptimize(e); }, SerialPoint);
}
BENCHMARK(BM_EmptyOnFiveWorkers)->UseRealTime();

void BM_TwentyEm0070Serial(benchmark::State& state)
{
    auto& crowd = Bench().Crowd();
    if (static_cast<int>(crowd.size()) < kCrowd) {
        state.SkipWithError("no crowd");
        return;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    double micros = 0.0;
    for (auto _ : state) {
        SerialPoint();
        const auto from = std::chrono::steady_clock::now();
        for (em0070* e : crowd)
            StepEnemy(e);
        micros += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
    }
    state.counters["serial_fifth_us"] = micros / kWorkers / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TwentyEm0070Serial)->UseRealTime();

void BM_Em0070FiveSelections(benchmark::State& state)
{
    cEm0070Bench& b = Bench();
    if (!b.Selections()) {
        state.SkipWithError("no em0070 or targets");
        return;
    }
    b.StartSelections();
    for (auto _ : state)
        b.ChooseOnce();
}
BENCHMARK(BM_Em0070FiveSelections);

void BM_Em0070FiveDistanceLoops(benchmark::State& state)
{
    cEm0070Bench& b = Bench();
    if (!b.Selections()) {
        state.SkipWithError("no em0070 or targets");
        return;
    }
    benchsupport::DistanceLoops(state, b.choosers, b.points);
}
BENCHMARK(BM_Em0070FiveDistanceLoops);

// The selection goal's figure under one load: five selections and the
// five bare loops in turn in each iteration ("ratio": at most 2).
void BM_Em0070FiveSelectionsBesideDistanceLoops(benchmark::State& state)
{
    cEm0070Bench& b = Bench();
    if (!b.Selections()) {
        state.SkipWithError("no em0070 or targets");
        return;
    }
    b.StartSelections();
    benchsupport::TimeBeside(state, 20, [&b] { b.ChooseOnce(); },
                             [&b] { benchsupport::DistanceLoopPass(b.choosers, b.points); });
}
BENCHMARK(BM_Em0070FiveSelectionsBesideDistanceLoops);

void BM_Em0070FigureUpdate(benchmark::State& state)
{
    id050f* f = Bench().Figure();
    if (f == nullptr) {
        state.SkipWithError("no figure");
        return;
    }
    for (auto _ : state) {
        f->Update();
        benchmark::DoNotOptimize(f->Root().world);
    }
}
BENCHMARK(BM_Em0070FigureUpdate);

void BM_Em0070OwnUpdate(benchmark::State& state)
{
    cEm0070Bench& b = Bench();
    if (b.Figure() == nullptr) {
        state.SkipWithError("no figure");
        return;
    }
    em0070* e = b.enemy;
    for (auto _ : state) {
        e->Update();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_Em0070OwnUpdate);

} // namespace
