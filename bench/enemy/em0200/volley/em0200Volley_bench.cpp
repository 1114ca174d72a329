// The core's volley with its company: em0200 in CoreVolleyA with its arms,
// core and weak points, eight em0209 on the core, four em020b and two em0206
// about the player, each object's frame (PreUpdate, Update, PostUpdate) run
// once one after another on this thread and once on the five workers of the
// "MoveJob" queue (object i owned by job i mod 5, shared out as the object
// lists share a category) in every iteration. ratio:
// the workers' frame over the serial frame's fifth (goal: at most 1.3x).
// The core's shots fly with the company. Between the timed frames run the
// frame's serial points (the hit phases, the volume lists' tombstones, the
// target snapshot), objects that retired are made again and the volley
// restarted, so every frame steps the same company; the effects the frame
// started are stepped and the ended ones freed, as the game's frame frees
// them (time_scale_nodes: the time-scale nodes held at the end). One frame
// in kProbeEvery is a probe: its objects are timed one by one and its
// shares' processor time read (each read a system call), and it stays out
// of the ratio. cpu_ratio: on the probes, the longest share's processor
// time against the serial frame's (the work alone); largest_object_us: on
// the probes, the one object's frame no split can shorten;
// boss_start_p50_us, the median time from the kick to the boss's start on
// the workers, and boss_on_kicker, the share of the frames in which the
// kicking thread ran it; woken_per_pass and kicker_sleeps_per_pass as the
// crowd rows give them.

#include "ContentClassMakes.h"
#include "enemy/em0200/Em0200World.h"

#include "hit/HitPhases.h"
#include "hw/thread/HwThreadSlot.h"
#include "effectobj/et0002.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjPhaseOps.h"
#include "obj/Player.h"
#include "obj/cObjList.h"
#include "obj/cObjRef.h"
#include "esp/EspManager.h"
#include "state/TimeScale.h"
#include "support/BenchAtEnd.h"
#include "support/BenchFloors.h"
#include "support/BenchJobs.h"
#include "support/BenchWorkers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <time.h>
#include <vector>

namespace {

constexpr int kWorkers = 5;
constexpr int kFlyers = 8, kBombs = 4, kDivers = 2;
constexpr int kCoreBone = 15;
constexpr int kProbeEvery = 16;

struct cVolleyBench {
    std::unique_ptr<em0200test::cEm0200World> world = std::make_unique<em0200test::cEm0200World>(3);
    em0200* boss = nullptr;
    std::array<cObjRef, kFlyers> flyers;
    std::array<cObjRef, kBombs> bombs;
    std::array<cObjRef, kDivers> divers;
    std::vector<cObj*> company;
    int remadeFlyers = 0, remadeBombs = 0, remadeDivers = 0;
    const char* missing = nullptr;
    int shots = 0;

    cVolleyBench()
    {
        InstallContentClassMakes();
        if (!world->packReady) {
            missing = "the em0200 packs";
            return;
        }
        boss = world->Boss();
        if (boss == nullptr || boss->Core() == nullptr) {
            missing = "em0200 with its core";
            boss = nullptr;
            return;
        }
        world->Player(enemytest::At(0.0f, 0.0f, -30.0f));
        em0200test::cEm0200World::StepAll(*boss, 2);
        if (!Refresh()) {
            missing = "a flyer, a bomb or a diver";
            boss = nullptr;
        }
    }

    static bool Gone(const cObjRef& r)
    {
        const cObj* o = r.Get();
        return o == nullptr || o->IsRetired();
    }

    cObj* MakeFlyer(int i)
    {
        ObjSpawnInfo at;
        at.spawnWordA = static_cast<std::uint32_t>(i % 2);
        at.spawnWordB = static_cast<std::uint32_t>(27 + (i / 2) % 4);
        auto* f = dynamic_cast<em0209*>(world->Make(em0209::kId, at, false));
        if (f == nullptr)
            return nullptr;
        f->AttachToBone(boss->Core(), kCoreBone);
        f->SetOwner(boss, 0.0f);
        return f;
    }

    cObj* MakeBomb(int i)
    {
        ObjSpawnInfo at;
        at.spawnWordA = static_cast<std::uint32_t>(i);
        at.position = D3DXVECTOR4(-6.0f + 4.0f * float(i), 20.0f, -10.0f, 1.0f);
        at.scale[0] = at.scale[1] = at.scale[2] = 1.0f;
        return world->Make(em020b::kId, at, false);
    }

    cObj* MakeDiver(int i)
    {
        ObjSpawnInfo at;
        at.spawnWordA = static_cast<std::uint32_t>(1 + i);
        at.position = D3DXVECTOR4(-5.0f + 10.0f * float(i), 12.0f, -40.0f, 1.0f);
        return world->Make(em0206::kId, at, false);
    }

    // The company made whole again and the volley kept going; false when
    // an object cannot be made.
    bool Refresh()
    {
        if (!boss->IsAction(cObj::kModeNormal, em0200::Act::CoreVolleyA))
            boss->StartAction(em0200::Act::CoreVolleyA);
        bool whole = true;
        auto keep = [&](cObjRef& r, cObj* (*make)(cVolleyBench&, int), int i, int& count) {
            if (!Gone(r))
                return;
            ++count;
            if (cObj* o = r.Get()) {
                // Let go at once: a long run would otherwise fill the heap.
                std::erase(world->made, o);
                if (!o->IsRetired())
                    o->Retire();
                o->Destroy(true);
            }
            r.Set(make(*this, i));
            whole = whole && r.Get() != nullptr;
        };
        const auto flyer = [](cVolleyBench& b, int n) { return b.MakeFlyer(n); };
        const auto bomb = [](cVolleyBench& b, int n) { return b.MakeBomb(n); };
        const auto diver = [](cVolleyBench& b, int n) { return b.MakeDiver(n); };
        for (int i = 0; i < kFlyers; ++i)
            keep(flyers[static_cast<std::size_t>(i)], flyer, i, remadeFlyers);
        for (int i = 0; i < kBombs; ++i)
            keep(bombs[static_cast<std::size_t>(i)], bomb, i, remadeBombs);
        for (int i = 0; i < kDivers; ++i)
            keep(divers[static_cast<std::size_t>(i)], diver, i, remadeDivers);
        // The frame's serial points: the hits resolved, the attack list
        // cleared, the tombstones of the volume lists taken out.
        HitPhasePre();
        HitPhaseMain();
        HitPhasePost();
        DmgWkList::DropDead();
        TargetManager::Update();
        // Unfreed effects would keep their time-scale nodes until the pool
        // ran dry, and every handle after that would bind to its spare and
        // search the whole pool at each frame's channel.
        EspManager::Update();
        EspManager::Reclaim();
        company.clear();
        em0200test::cEm0200World::AddLive(*boss, company);
        // The core's shots fly with the company until they retire.
        cObjListBase& main = ObjManager::List(kObjListMain);
        main.Purge();
        shots = 0;
        for (cObjListBase::cNode* n = main.Begin(); n != main.End(); n = n->next)
            if (cObj* o = cObjListBase::ObjOf(n); o != nullptr && !o->IsRetired() && AsEt0002(o) != nullptr) {
                company.push_back(o);
                ++shots;
            }
        for (const auto* group : {flyers.data(), bombs.data(), divers.data()}) {
            const std::size_t n = group == flyers.data() ? kFlyers : group == bombs.data() ? kBombs : kDivers;
            for (std::size_t i = 0; i < n; ++i)
                if (cObj* o = group[i].Get())
                    company.push_back(o);
        }
        return whole;
    }
};

cVolleyBench& VolleyBench()
{
    return benchsupport::Shared<cVolleyBench>();
}

void StepObject(cObj* o)
{
    o->PreUpdate();
    o->Update();
    o->PostUpdate();
}

// The boss's start on the workers: when and on which thread.
std::atomic<const cObj*> gWatched{nullptr};
std::atomic<std::int64_t> gWatchedStartNs{0};
std::atomic<bool> gWatchedOnKicker{false};
thread_local bool tKicker = false;

std::int64_t NowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void StepWatched(cObj& o)
{
    if (&o == gWatched.load(std::memory_order_relaxed)) {
        gWatchedStartNs.store(NowNs(), std::memory_order_relaxed);
        gWatchedOnKicker.store(tKicker, std::memory_order_relaxed);
    }
    StepObject(&o);
}

// The calling thread's processor time in microseconds.
// One phase over one category's objects at a time on the "MoveJob" queue,
// as the object lists run a frame (every PreUpdate, then every Update, then
// every PostUpdate, each category after the one before, a category's
// objects shared out over the workers); Run answers the longest job's
// processor time.
class cWorkerPool {
public:
    bool Ready() const { return pass_.Ready(); }
    double Run(std::vector<cObj*>& objects, void (*phase)(cObj&))
    {
        auto step = [phase](cObj* o) { phase(*o); };
        return pass_.Run(objects, step);
    }

    const JobManager& Queue() const { return pass_.Queue(); }
    // Whether the next passes read their shares' processor time.
    void SetTimed(bool timed) { pass_.SetTimed(timed); }

private:
    benchsupport::cCrowdPass<cObj*> pass_{kWorkers, true};
};

// The shared company, this thread on the first job slot; null (the
// benchmark skipped) without it.
cVolleyBench* ReadyBench(benchmark::State& state)
{
    cVolleyBench& b = VolleyBench();
    if (b.boss == nullptr) {
        state.SkipWithError(b.missing);
        return nullptr;
    }
    Hw::SetThreadSlot(Hw::kThreadSlotMoveJob);
    return &b;
}

// The pair's counters: over `frames` frames, the workers' frame (wall) over
// the serial frame's fifth, the goal's figure; the longest shares'
// processor time over the serial frame's fifth (on the frames that read
// them), the work alone without the waits for a processor.
void PairCounters(benchmark::State& state, double frames, double serial, double serialCpu, double workers,
                  double longestCpu)
{
    if (frames <= 0.0)
        return;
    state.counters["serial_fifth_us"] = serial / kWorkers / frames;
    state.counters["workers_us"] = workers / frames;
    state.counters["ratio"] = serial > 0.0 ? workers * kWorkers / serial : 0.0;
    state.counters["cpu_ratio"] = serialCpu > 0.0 ? longestCpu * kWorkers / serialCpu : 0.0;
}

// The time-scale nodes held now (the pool's own, the spare apart).
double TimeScaleNodesHeld()
{
    int n = 0;
    for (int i = 0; i < TimeScaleNodePool::kNodes; ++i)
        n += TimeScaleNodePool::Node(i)->refCount.load(std::memory_order_relaxed) > 0 ? 1 : 0;
    return static_cast<double>(n);
}

void BM_CoreVolleyOnFiveWorkersBesideSerial(benchmark::State& state)
{
    cVolleyBench* ready = ReadyBench(state);
    if (ready == nullptr)
        return;
    cVolleyBench& b = *ready;
    cWorkerPool pool;
    if (!pool.Ready()) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    double shots = 0.0, serial = 0.0, largest = 0.0, serialCpu = 0.0, workers = 0.0, longestCpu = 0.0, objects = 0.0;
    double frames = 0.0, probes = 0.0;
    std::int64_t frame = 0;
    bool whole = true;
    std::vector<double> bossStarts;
    bossStarts.reserve(1 << 16);
    int bossOnKicker = 0;
    tKicker = true;
    gWatched.store(b.boss, std::memory_order_relaxed);
    const benchsupport::cWakeCounts wakes = benchsupport::cWakeCounts::Of(pool.Queue());
    for (auto _ : state) {
        const bool probe = frame++ % kProbeEvery == 0;
        whole = b.Refresh() && whole;
        if (probe) {
            const double cpu = benchsupport::ThreadCpuMicros();
            double frameLargest = 0.0;
            for (cObj* o : b.company) {
                const auto one = std::chrono::steady_clock::now();
                StepObject(o);
                const double took =
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - one).count();
                frameLargest = std::max(frameLargest, took);
            }
            largest += frameLargest;
            serialCpu += benchsupport::ThreadCpuMicros() - cpu;
        } else {
            const auto from = std::chrono::steady_clock::now();
            for (cObj* o : b.company)
                StepObject(o);
            serial += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        }
        whole = b.Refresh() && whole;
        objects += static_cast<double>(b.company.size());
        shots += b.shots;
        gWatchedStartNs.store(0, std::memory_order_relaxed);
        pool.SetTimed(probe);
        const auto from = std::chrono::steady_clock::now();
        const std::int64_t kickNs = NowNs();
        const double longest = pool.Run(b.company, StepWatched);
        const double pass = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        if (probe) {
            longestCpu += longest;
            probes += 1.0;
        } else {
            workers += pass;
            frames += 1.0;
        }
        if (const std::int64_t at = gWatchedStartNs.load(std::memory_order_relaxed);
            at != 0 && bossStarts.size() < bossStarts.capacity()) {
            bossStarts.push_back(static_cast<double>(at - kickNs) / 1000.0);
            bossOnKicker += gWatchedOnKicker.load(std::memory_order_relaxed) ? 1 : 0;
        }
    }
    gWatched.store(nullptr, std::memory_order_relaxed);
    if (!whole)
        state.SkipWithError("an object of the company could not be made again");
    wakes.Report(state, pool.Queue());
    if (!bossStarts.empty()) {
        state.counters["boss_on_kicker"] = static_cast<double>(bossOnKicker) / static_cast<double>(bossStarts.size());
        std::sort(bossStarts.begin(), bossStarts.end());
        state.counters["boss_start_p50_us"] = bossStarts[bossStarts.size() / 2];
    }
    const double all = static_cast<double>(state.iterations());
    state.counters["objects"] = objects / all;
    state.counters["shots"] = shots / all;
    state.counters["attack_volumes"] = AtHitList::Count();
    state.counters["damage_volumes"] = DmgWkList::Count();
    state.counters["time_scale_nodes"] = TimeScaleNodesHeld();
    PairCounters(state, frames, serial, serialCpu, workers, longestCpu);
    // The largest one object's frame: no split of the frame is shorter.
    state.counters["largest_object_us"] = probes > 0.0 ? largest / probes : 0.0;
    state.counters["remade_em0209"] = static_cast<double>(b.remadeFlyers);
    state.counters["remade_em020b"] = static_cast<double>(b.remadeBombs);
    state.counters["remade_em0206"] = static_cast<double>(b.remadeDivers);
}
BENCHMARK(BM_CoreVolleyOnFiveWorkersBesideSerial)->UseRealTime();

// The floor under the volley's pass: however the company is shared out, the
// pass takes at least the longer of the boss's own frame and the serial
// frame's fifth, plus what an empty pass over the company costs the queue.
// Each iteration times the serial frame (the boss's frame apart) and an
// empty pass (its shares' processor time unread, as on the goal row's
// frames); floor_ratio: that floor over the serial fifth, the least ratio
// five workers can reach with this company (above 1.3 the goal needs the
// boss's frame split); woken_per_pass and kicker_sleeps_per_pass of the
// empty passes; boss_made_per_frame, the objects (shots) the boss's frame
// makes, and boss_making_us and boss_bare_us, its frame with and without
// a making.
void BM_CoreVolleyOnFiveWorkers_PartFloor(benchmark::State& state)
{
    cVolleyBench* ready = ReadyBench(state);
    if (ready == nullptr)
        return;
    cVolleyBench& b = *ready;
    cWorkerPool pool;
    if (!pool.Ready()) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    const auto micros = [](std::chrono::steady_clock::time_point from) {
        return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
    };
    pool.SetTimed(false);
    double serial = 0.0, boss = 0.0, empty = 0.0, floor = 0.0, made = 0.0;
    double making = 0.0, makingFrames = 0.0, bare = 0.0, bareFrames = 0.0;
    bool whole = true;
    const benchsupport::cWakeCounts wakes = benchsupport::cWakeCounts::Of(pool.Queue());
    for (auto _ : state) {
        whole = b.Refresh() && whole;
        const std::uint32_t serialBefore = ObjManager::NextSerial();
        auto from = std::chrono::steady_clock::now();
        StepObject(b.boss);
        const double one = micros(from);
        const std::uint32_t madeNow = ObjManager::NextSerial() - serialBefore;
        made += static_cast<double>(madeNow);
        (madeNow != 0 ? making : bare) += one;
        (madeNow != 0 ? makingFrames : bareFrames) += 1.0;
        from = std::chrono::steady_clock::now();
        for (cObj* o : b.company)
            if (o != b.boss)
                StepObject(o);
        const double frame = one + micros(from);
        from = std::chrono::steady_clock::now();
        pool.Run(b.company, [](cObj&) {});
        const double pass = micros(from);
        serial += frame;
        boss += one;
        empty += pass;
        floor += benchsupport::SplitFloor(one, frame, kWorkers, pass);
    }
    if (!whole)
        state.SkipWithError("an object of the company could not be made again");
    const double frames = static_cast<double>(state.iterations());
    state.counters["serial_fifth_us"] = serial / kWorkers / frames;
    state.counters["boss_us"] = boss / frames;
    state.counters["boss_made_per_frame"] = made / frames;
    state.counters["boss_making_us"] = makingFrames > 0.0 ? making / makingFrames : 0.0;
    state.counters["boss_bare_us"] = bareFrames > 0.0 ? bare / bareFrames : 0.0;
    state.counters["empty_pass_us"] = empty / frames;
    state.counters["floor_us"] = floor / frames;
    state.counters["floor_ratio"] = serial > 0.0 ? floor * kWorkers / serial : 0.0;
    wakes.Report(state, pool.Queue());
}
BENCHMARK(BM_CoreVolleyOnFiveWorkers_PartFloor)->UseRealTime();

} // namespace

namespace {

constexpr void (*kPhases[])(cObj&) = {
    [](cObj& o) { ObjPhase::PreUpdate(&o); },
    [](cObj& o) { ObjPhase::Update(&o); },
    [](cObj& o) { ObjPhase::PostUpdate(&o); },
};

// The company by its objects' table categories (the test world's maker
// leaves the objects' own at 0).
void SortByCategory(const std::vector<cObj*>& company, std::vector<std::vector<cObj*>>& out)
{
    out.assign(kObjCategoryCount, {});
    for (cObj* o : company)
        out[static_cast<std::size_t>(std::clamp(ObjFactoryCategory(o->objId), 0, kObjCategoryCount - 1))].push_back(o);
    std::erase_if(out, [](const std::vector<cObj*>& c) { return c.empty(); });
}

// The same company run as the object lists run it: phase by phase and
// category by category on this thread, then on five workers (the body is
// a category of its own, its parts and the spawned flyers and divers
// another, the weak points and bombs a third, the shots a fourth).
// ratio and cpu_ratio as above; categories: the categories run.
void BM_CoreVolleyByCategoryBesideSerial(benchmark::State& state)
{
    cVolleyBench* ready = ReadyBench(state);
    if (ready == nullptr)
        return;
    cVolleyBench& b = *ready;
    cWorkerPool pool;
    if (!pool.Ready()) {
        state.SkipWithError("no MoveJob queue");
        return;
    }
    std::vector<std::vector<cObj*>> categories;
    double serial = 0.0, serialCpu = 0.0, workers = 0.0, longestCpu = 0.0, runs = 0.0;
    bool whole = true;
    for (auto _ : state) {
        whole = b.Refresh() && whole;
        SortByCategory(b.company, categories);
        const double cpu = benchsupport::ThreadCpuMicros();
        auto from = std::chrono::steady_clock::now();
        for (auto phase : kPhases)
            for (const std::vector<cObj*>& c : categories)
                for (cObj* o : c)
                    phase(*o);
        serial += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
        serialCpu += benchsupport::ThreadCpuMicros() - cpu;
        whole = b.Refresh() && whole;
        SortByCategory(b.company, categories);
        runs += static_cast<double>(categories.size());
        from = std::chrono::steady_clock::now();
        for (auto phase : kPhases)
            for (std::vector<cObj*>& c : categories)
                longestCpu += pool.Run(c, phase);
        workers += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - from).count();
    }
    if (!whole)
        state.SkipWithError("an object of the company could not be made again");
    const double frames = static_cast<double>(state.iterations());
    state.counters["categories"] = runs / frames;
    PairCounters(state, frames, serial, serialCpu, workers, longestCpu);
}
BENCHMARK(BM_CoreVolleyByCategoryBesideSerial)->UseRealTime();

} // namespace
