// A leader's formation step with nine followers (pattern 3, the barrier's)
// beside nine bare cGameObj::MoveAlongAngle calls (goal: at most 3x); the
// leader and its nine followers stepped one frame (goal: under 0.3 ms);
// and one hovering drone's frame beside cModel::UpdateMatrices of its
// model (goal: at most 3x); twenty drones (the leader, its nine followers
// and ten drones) on the five workers of the "MoveJob" queue beside the same
// twenty one after another (goal: at most 1.3x the serial time over 5; the
// BesideSerial row times both in each iteration). The leader steps first, on
// its own, as its category's phase runs before its followers'.

#include "enemy/em0010/DroneWorld.h"

#include "support/BenchAtEnd.h"
#include "support/BenchSideTimes.h"
#include "support/BenchWorkers.h"

#include "hw/thread/HwThreadSlot.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

struct cDroneBench {
    std::unique_ptr<em0010test::cDroneWorld> world;
    em0010* leader = nullptr;
    em0010* drone = nullptr;
    // The followers and ten hovering drones (the leader apart).
    std::vector<em0010*> crowd;

    cDroneBench()
    {
        gGameProgress.difficulty = 4;
        world = std::make_unique<em0010test::cDroneWorld>();
        gGameProgress.difficulty = 4;
        if (!world->ready || em0010test::cDroneWorld::Player(em0010test::At(0.0f, 0.0f, 0.0f)) == nullptr)
            return;
        leader = em0010test::cDroneWorld::Drone(em0010::kLeaderId, 0, em0010test::At(0.0f, 3.0f, 12.0f));
        if (leader != nullptr)
            leader->formationPattern = 3;
        // Start mode 1 holds it in its hover.
        drone = em0010test::cDroneWorld::Drone(em0010::kFirstId, 0, em0010test::At(3.0f, 2.0f, 6.0f), 1);
        if (leader == nullptr || drone == nullptr)
            return;
        for (int i = 0; i < leader->followerCount; ++i)
            crowd.push_back(leader->Follower(i));
        crowd.push_back(drone);
        for (int i = 1; i < 10; ++i) {
            const float a = 0.6f * float(i), r = 4.0f + 0.5f * float(i);
            if (em0010* e = em0010test::cDroneWorld::Drone(em0010::kFirstId, 0,
                                                           em0010test::At(r * std::sin(a), 2.0f, r * std::cos(a)), 1))
                crowd.push_back(e);
        }
    }
};

cDroneBench& Bench()
{
    return benchsupport::Shared<cDroneBench>();
}

void BM_LeaderFormation(benchmark::State& state)
{
    em0010* leader = Bench().leader;
    if (leader == nullptr || leader->followerCount != 9) {
        state.SkipWithError("no leader with nine followers");
        return;
    }
    for (auto _ : state) {
        leader->RunFormation();
        benchmark::DoNotOptimize(leader->formationSlots[8]);
    }
}
BENCHMARK(BM_LeaderFormation);

void BM_NineMoveAlongAngle(benchmark::State& state)
{
    em0010* leader = Bench().leader;
    if (leader == nullptr || leader->followerCount != 9) {
        state.SkipWithError("no leader with nine followers");
        return;
    }
    float yaw = 0.0f;
    for (auto _ : state) {
        for (int i = 0; i < 9; ++i)
            leader->Follower(i)->MoveAlongAngle(0.001f, yaw);
        yaw += 0.01f;
        benchmark::DoNotOptimize(leader->Follower(8)->Position());
    }
}
BENCHMARK(BM_NineMoveAlongAngle);

void BM_RingFrame(benchmark::State& state)
{
    em0010* leader = Bench().leader;
    if (leader == nullptr || leader->followerCount != 9) {
        state.SkipWithError("no leader with nine followers");
        return;
    }
    for (auto _ : state) {
        em0010test::cDroneWorld::Step(*leader);
        for (int i = 0; i < leader->followerCount; ++i)
            em0010test::cDroneWorld::Step(*leader->Follower(i));
    }
    if (leader->followerCount != 9)
        state.SkipWithError("the ring broke up");
}
BENCHMARK(BM_RingFrame);

void BM_DroneFrame(benchmark::State& state)
{
    em0010* e = Bench().drone;
    if (e == nullptr) {
        state.SkipWithError("no drone");
        return;
    }
    for (auto _ : state) {
        em0010test::cDroneWorld::Step(*e);
        benchmark::DoNotOptimize(e->action);
    }
    if (e->action != em0010::kActHover && e->action != em0010::kActIdleDrift)
        state.SkipWithError("the drone left its hover");
}
BENCHMARK(BM_DroneFrame);

void BM_DroneModelMatrices(benchmark::State& state)
{
    em0010* e = Bench().drone;
    if (e == nullptr) {
        state.SkipWithError("no drone");
        return;
    }
    for (auto _ : state) {
        e->cModel::UpdateMatrices();
        benchmark::DoNotOptimize(e->Root().world);
    }
}
BENCHMARK(BM_DroneModelMatrices);

constexpr int kDroneWorkers = 5;

// The leader's frame, the rows' `before` (out of line: a profiler's mark).
[[gnu::noinline]] void StepLeader()
{
    em0010test::cDroneWorld::Step(*Bench().leader);
    benchmark::DoNotOptimize(Bench().leader->action);
}

bool TwentyReady(benchmark::State& state)
{
    if (Bench().leader == nullptr || Bench().crowd.size() != 19) {
        state.SkipWithError("no leader with nine followers and ten drones");
        return false;
    }
    return true;
}

void BM_TwentyDronesSerial(benchmark::State& state)
{
    if (!TwentyReady(state))
        return;
    for (auto _ : state) {
        em0010test::cDroneWorld::Step(*Bench().leader);
        for (em0010* e : Bench().crowd)
            em0010test::cDroneWorld::Step(*e);
    }
}
BENCHMARK(BM_TwentyDronesSerial)->UseRealTime();

void BM_TwentyDronesOnFiveWorkers(benchmark::State& state)
{
    if (!TwentyReady(state))
        return;
    benchsupport::RunOnWorkers(
        state, kDroneWorkers, Bench().crowd, [](em0010* e) { em0010test::cDroneWorld::Step(*e); },
        [] { em0010test::cDroneWorld::Step(*Bench().leader); });
}
BENCHMARK(BM_TwentyDronesOnFiveWorkers)->UseRealTime();

// The goal's pair in one run: the twenty serially and on the queue in each
// iteration (ratio: at most 1.3).
void BM_TwentyDronesOnFiveWorkersBesideSerial(benchmark::State& state)
{
    if (!TwentyReady(state))
        return;
    benchsupport::RunBesideSerial(
        state, kDroneWorkers, Bench().crowd, [](em0010* e) { em0010test::cDroneWorld::Step(*e); },
        [] { em0010test::cDroneWorld::Step(*Bench().leader); });
}
BENCHMARK(BM_TwentyDronesOnFiveWorkersBesideSerial)->UseRealTime();

// Each crowd drone's step timed on the thread that runs it, as its job's
// slot records it: the serial pass's in the first slot, the queue's where a
// worker ran the job (the kicking thread's steps, on lines it already
// holds, are left out). Counters <series>_serial_p50_ns and
// <series>_worker_p50_ns, the medians of: step (the whole step), pre,
// update and post (its phases), follower and drone (the steps of the
// leader's followers, which the leader wrote into just before, and of the
// ten hovering drones): what a drone itself costs more on a worker, apart
// from the pass's wakes and share.
class cPhaseTimes {
public:
    enum eSeries { kStep, kPre, kUpdate, kPost, kFollower, kDrone, kSeries };
    void Clear() { times_.Clear(1 << 17); }
    void Next() { times_.Next(); }
    void Step(em0010* e)
    {
        using Clock = Times::Clock;
        const Clock::time_point at[4] = {Clock::now(), (e->PreUpdate(), Clock::now()), (e->Update(), Clock::now()),
                                         (e->PostUpdate(), Clock::now())};
        std::vector<float>* into = times_.Slot();
        if (into == nullptr)
            return;
        const auto add = [into, &at](int series, int from, int to) {
            Times::Add(into, series, Times::Ns(at[from], at[to]));
        };
        add(kStep, 0, 3);
        add(kPre, 0, 1);
        add(kUpdate, 1, 2);
        add(kPost, 2, 3);
        add(e->variant == em0010::kFollower ? kFollower : kDrone, 0, 3);
    }
    void Report(benchmark::State& state)
    {
        static constexpr const char* kNames[kSeries] = {"step", "pre", "update", "post", "follower", "drone"};
        static constexpr const char* kSides[2] = {"_serial_p50_ns", "_worker_p50_ns"};
        for (int series = 0; series < kSeries; ++series)
            for (int side = 0; side < 2; ++side)
                if (const float median = times_.Median(side, series); median > 0.0f)
                    state.counters[std::string(kNames[series]) + kSides[side]] = median;
    }
    static void OnKicker() { Times::tKicker = true; }

private:
    using Times = benchsupport::cSideTimes<kSeries, kDroneWorkers>;
    Times times_;
};

// The goal's pair with each drone's phases timed (cPhaseTimes).
void BM_TwentyDronesOnFiveWorkersBesideSerialSteps(benchmark::State& state)
{
    if (!TwentyReady(state))
        return;
    static cPhaseTimes times;
    times.Clear();
    cPhaseTimes::OnKicker();
    benchsupport::RunBesideSerial(
        state, kDroneWorkers, Bench().crowd, [](em0010* e) { times.Step(e); },
        StepLeader, [] { times.Next(); });
    times.Report(state);
}
BENCHMARK(BM_TwentyDronesOnFiveWorkersBesideSerialSteps)->UseRealTime();

} // namespace
