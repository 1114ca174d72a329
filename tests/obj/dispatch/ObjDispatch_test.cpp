// The object phases on real workers: category order, and a scripted crowd
// whose result must equal a serial run's.

#include "EventWait.h"
#include "hit/HitVolumeLists.h"
#include "hit/cAtHit.h"
#include "obj/ObjTestSupport.h"

#include "hw/graphic/cDrawItem.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/os/HwOs.h"
#include "hw/thread/HwSemaphore.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjFlags.h"
#include "obj/Player.h"
#include "obj/cMarkerTable.h"
#include "render/OTGManager.h"
#include "render/cOrderingTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using objtest::cProbeObj;
using objtest::kProbeBase;

// Worker queues for one test; none when serial.
struct cQueues {
    JobManager move;
    JobManager lower;
    explicit cQueues(bool parallel)
    {
        EXPECT_EQ(ThreadStartup(kHwThreadCount), 1);
        if (parallel) {
            EXPECT_EQ(move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);
            EXPECT_EQ(lower.Startup(2, nullptr, 0, nullptr, "LowerJob", Hw::kThreadSlotLowerJob), 1);
            ObjManager::SetStartupServices(&move, &lower, nullptr);
        }
    }
    ~cQueues()
    {
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        move.Shutdown();
        lower.Shutdown();
        ThreadShutdown();
    }
};

void SetWorkers(int w)
{
    GameFlags::ClearBits(ObjFlags::kAppWord, ObjFlags::kSceneMode3 | ObjFlags::kSceneMode5);
    if (w == 3)
        GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kSceneMode3);
    else if (w == 5)
        GameFlags::SetBits(ObjFlags::kAppWord, ObjFlags::kSceneMode5);
}

TEST(ObjDispatchTest, EachCategoryEndsBeforeTheNextStartsInEveryPhase)
{
    cQueues queues(true);
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    std::vector<cProbeObj*> objects;
    for (int i = 0; i < 64; ++i)
        objects.push_back(objtest::Probe(ObjManager::Create(kProbeBase + static_cast<std::uint32_t>(i % 8), nullptr, -1)));
    for (int w : {3, 4, 5}) {
        SetWorkers(w);
        for (cProbeObj* o : objects)
            for (auto& f : o->first)
                f = 0;
        ObjManager::UpdateFrame();
        for (int phase : {objtest::kPre, objtest::kUpdate, objtest::kPost}) {
            for (int c = 0; c + 1 < 8; ++c) {
                std::uint64_t lastOfC = 0, firstOfNext = ~0ull;
                for (cProbeObj* o : objects) {
                    if (o->category == c)
                        lastOfC = std::max(lastOfC, o->last[phase].load());
                    if (o->category == c + 1)
                        firstOfNext = std::min(firstOfNext, o->first[phase].load());
                }
                EXPECT_LT(lastOfC, firstOfNext) << "W " << w << " phase " << phase << " category " << c;
            }
        }
    }
    for (cProbeObj* o : objects)
        EXPECT_EQ(o->calls[objtest::kUpdate], 3);
    SetWorkers(4);
}

// The crowd: 500 objects in 8 categories. By frame and tag only (never by
// timing), they create children above, at and below their category, retire
// and disable objects of higher categories, change category, add markers;
// children retire themselves after 20 frames.
constexpr int kCrowd = 500;
constexpr int kFrames = 1000;
constexpr int kChildLife = 20;
constexpr std::uint32_t kChildBase = kProbeBase + 16; // + category
constexpr std::uint32_t kOverflowChild = kProbeBase + 40;

struct cCrowd {
    std::atomic<cProbeObj*> byTag[kCrowd] = {};
    std::atomic<int> frame{0};
    std::atomic<int> children{0};
    std::atomic<int> markerAdds{0};
    std::atomic<int> overflowChildren{0};
};
cCrowd* gCrowd = nullptr;

int Tag(const cProbeObj& o)
{
    return static_cast<int>(o.spawnWordA);
}

void ChildScript(cProbeObj& self, int phase)
{
    if (phase == objtest::kUpdate && self.calls[objtest::kUpdate] >= kChildLife)
        self.Retire();
}

void CrowdScript(cProbeObj& self, int phase)
{
    cCrowd& crowd = *gCrowd;
    const int f = crowd.frame.load();
    const int tag = Tag(self);
    if (phase == objtest::kUpdate) {
        if ((f + tag) % 97 == 0) {
            const int c = std::clamp(self.category + (tag % 3) - 1, 0, 15);
            if (cObj* child = ObjManager::Create(kChildBase + static_cast<std::uint32_t>(c), nullptr, c)) {
                objtest::Probe(child)->script = ChildScript;
                crowd.children.fetch_add(1);
            }
        }
        if (tag % 5 == 0 && tag + 1 < kCrowd && (f + tag) % 211 == 0) {
            cProbeObj* target = crowd.byTag[tag + 1].load();
            if (target != nullptr && target->category > self.category) {
                crowd.byTag[tag + 1].store(nullptr);
                target->Retire();
            }
        }
        if (tag + 2 < kCrowd && (f + tag) % 53 == 0) {
            cProbeObj* target = crowd.byTag[tag + 2].load();
            if (target != nullptr && target->category > self.category) {
                if (target->flags.load() & cObj::kFlagDisabled)
                    target->Enable();
                else
                    target->Disable();
            }
        }
        if ((f + tag) % 31 == 0) {
            crowd.markerAdds.fetch_add(1);
            cMarkerTable::Add(1 + static_cast<std::uint32_t>(tag % 4), self.Position(), 1.0f, 2.0f);
        }
    } else if (phase == objtest::kSerial && (f + tag) % 149 == 0) {
        self.effectiveCategory = (self.category + 3) % 8;
        self.flags.fetch_or(cObj::kFlagEffectiveCategory);
    }
}

// Disabled before it is inserted, so it never runs.
class cSleeper : public cProbeObj {
public:
    int Init() override
    {
        Disable();
        return 1;
    }
};

cObj* CreateSleeper(cObjHeap& heap)
{
    return ObjNew<cSleeper>(heap.GetHeap());
}

void OverflowScript(cProbeObj& self, int phase)
{
    // Runs beside the main phases: what it creates is never run, so the
    // result does not depend on when it lands.
    if (phase == objtest::kUpdate && (gCrowd->frame.load() + Tag(self)) % 5 == 0) {
        if (cObj* child = ObjManager::Create(kOverflowChild, nullptr, 6)) {
            child->Retire();
            gCrowd->overflowChildren.fetch_add(1);
        }
    }
}

struct cCrowdResult {
    std::uint64_t hash = 0;
    long calls[objtest::kPhaseCount] = {}; // of every probe, deleted ones too
    int destroyed = 0;
    int children = 0;
    int markerAdds = 0;
    int overflowChildren = 0;
};

std::uint64_t Mix(std::uint64_t h)
{
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccdull;
    h ^= h >> 33;
    return h;
}

cCrowdResult RunCrowd(bool parallel)
{
    cQueues queues(parallel);
    objtest::cManagerEnv env;
    EXPECT_TRUE(env.ready);
    objtest::gProbeRows[kOverflowChild - kProbeBase].create = CreateSleeper;
    cCrowd crowd;
    gCrowd = &crowd;
    std::mt19937 random(7);
    std::vector<cProbeObj*> all;
    for (int i = 0; i < kCrowd; ++i) {
        ObjSpawnInfo* none = nullptr;
        auto* o = objtest::Probe(ObjManager::Create(kProbeBase + static_cast<std::uint32_t>(i % 8), none, -1));
        o->spawnWordA = static_cast<std::uint32_t>(i);
        o->script = CrowdScript;
        crowd.byTag[i] = o;
        all.push_back(o);
    }
    for (int i = 0; i < 10; ++i) {
        auto* o = objtest::Probe(ObjManager::Create(kProbeBase + 8, nullptr, ObjManager::kCategoryOverflow));
        o->spawnWordA = static_cast<std::uint32_t>(i);
        o->script = OverflowScript;
    }
    for (int f = 0; f < kFrames; ++f) {
        crowd.frame = f;
        SetWorkers(3 + f % 3);
        if (!parallel) {
            // The serial run deals by other costs: the result must not care.
            objtest::ForEachIn(ObjManager::List(kObjListMain), [&](cObj* o) {
                o->updateCost = random() % 1000 + 1;
                o->postUpdateCost = random() % 1000 + 1;
                o->matrixCost = random() % 1000 + 1;
            });
        }
        ObjManager::KickOverflowJob();
        ObjManager::UpdateFrame();
        ObjManager::JoinOverflowJob();
        ObjManager::PrepareDraw();
    }
    cCrowdResult r;
    objtest::ForEachIn(ObjManager::List(kObjListMain), [&](cObj* x) {
        auto* o = objtest::Probe(x);
        std::uint64_t h = Mix(o->objId * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(o->category));
        for (int p = 0; p < objtest::kPhaseCount; ++p) {
            h = Mix(h + static_cast<std::uint64_t>(o->calls[p]) * (p + 1));
        }
        h = Mix(h + o->state.load() * 31 + (o->flags.load() & cObj::kFlagDisabled));
        r.hash += h; // order-free
    });
    for (int p = 0; p < objtest::kPhaseCount; ++p)
        r.calls[p] = objtest::gTotalCalls[p];
    r.destroyed = objtest::gDestroyed;
    r.children = crowd.children;
    r.markerAdds = crowd.markerAdds;
    r.overflowChildren = crowd.overflowChildren;
    gCrowd = nullptr;
    SetWorkers(4);
    return r;
}

TEST(ObjDispatchTest, AScriptedCrowdOnTheWorkersEndsAsASerialRunDoes)
{
    const cCrowdResult parallel = RunCrowd(true);
    const cCrowdResult serial = RunCrowd(false);
    EXPECT_EQ(parallel.hash, serial.hash);
    for (int p = 0; p < objtest::kPhaseCount; ++p)
        EXPECT_EQ(parallel.calls[p], serial.calls[p]) << "phase " << p;
    EXPECT_EQ(parallel.destroyed, serial.destroyed);
    EXPECT_EQ(parallel.children, serial.children);
    EXPECT_EQ(parallel.markerAdds, serial.markerAdds);
    EXPECT_EQ(parallel.overflowChildren, serial.overflowChildren);
    EXPECT_GT(parallel.children, 1000);
    EXPECT_GT(parallel.destroyed, 1000);
    EXPECT_GT(parallel.calls[objtest::kUpdate], 250000);
}

// An overflow object that counts its releases and, in its update, waits a
// while for one: a release run while the overflow job is inside it is seen.
class cReleaseWatch : public cProbeObj {
public:
    void Release() override { released.fetch_add(1); }
    void Update() override
    {
        entered.store(true);
        for (int i = 0; i < 300 && released.load() == 0; ++i)
            HwSleep(1);
        releasedInUpdate.store(released.load() != 0);
    }
    static inline std::atomic<bool> entered{false};
    static inline std::atomic<bool> releasedInUpdate{false};
    static inline std::atomic<int> released{0};
};

cObj* CreateReleaseWatch(cObjHeap& heap)
{
    return ObjNew<cReleaseWatch>(heap.GetHeap());
}

TEST(ObjDispatchTest, AnOverflowObjectRetiredFromAMainJobIsReleasedAfterTheOverflowJob)
{
    cQueues queues(true);
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    constexpr std::uint32_t kWatch = kProbeBase + 41;
    objtest::gProbeRows[kWatch - kProbeBase].create = CreateReleaseWatch;
    cReleaseWatch::entered = false;
    cReleaseWatch::releasedInUpdate = false;
    cReleaseWatch::released = 0;
    cObj* watch = ObjManager::Create(kWatch, nullptr, ObjManager::kCategoryOverflow);
    ASSERT_NE(watch, nullptr);
    auto* retirer = objtest::Probe(ObjManager::Create(kProbeBase + 1, nullptr, -1));
    ASSERT_NE(retirer, nullptr);
    retirer->script = [watch](cProbeObj&, int phase) {
        if (phase != objtest::kUpdate)
            return;
        testwait::Until([] { return cReleaseWatch::entered.load(); }, [] { HwSleep(1); });
        watch->Retire();
    };
    ObjManager::KickOverflowJob();
    ObjManager::UpdateFrame();
    ObjManager::JoinOverflowJob();
    EXPECT_TRUE(cReleaseWatch::entered.load());
    EXPECT_FALSE(cReleaseWatch::releasedInUpdate.load());
    EXPECT_EQ(cReleaseWatch::released.load(), 1);
    objtest::gProbeRows[kWatch - kProbeBase].create = objtest::CreateProbe;
}

// Stealing and sized kicks ------------------------------------------------

constexpr int kStealObjects = 30;

// A main list whose last measure a test sets.
struct cMeasuredList : cObjMainList {
    void SetLastWork(eRun run, int category, std::uint64_t ticks) { work_[run][category] = ticks; }
};

// A main list of its own on five "MoveJob" workers, three of them dealt to.
struct cWorkerList {
    JobManager move;
    Hw::cHeapSystem heap;
    cObjListEnv env;
    cMeasuredList list;
    std::vector<cProbeObj*> objects;
    bool ready = false;

    // Buckets dealt (W) and the queue's workers.
    explicit cWorkerList(int (*dealt)() = [] { return 3; }, int workers = 5)
    {
        objtest::cManagerEnv::ClearFlags();
        env.workers = &move;
        env.workerCount = dealt;
        list.SetEnv(&env);
        ready = ThreadStartup(kHwThreadCount) == 1 &&
                move.Startup(workers, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob) == 1 &&
                heap.Create(8u << 20) == 1 && list.Init(64, &heap, 0) == 1;
    }
    ~cWorkerList()
    {
        list.DeleteAll();
        list.Shutdown();
        heap.Destroy();
        move.Shutdown();
        ThreadShutdown();
    }
    cProbeObj* Add(std::uint32_t id)
    {
        auto* o = ObjNew<cProbeObj>(&heap);
        o->objId = id;
        o->category = 0;
        list.Insert(o, false);
        objects.push_back(o);
        return o;
    }
    // Every object works this long in the phase.
    void WorkIn(int phase, std::chrono::microseconds work)
    {
        for (cProbeObj* o : objects)
            o->script = [phase, work](cProbeObj&, int p) {
                if (p != phase)
                    return;
                const auto end = std::chrono::steady_clock::now() + work;
                while (std::chrono::steady_clock::now() < end) {
                }
            };
    }
};

// Ticks of this many microseconds.
std::uint64_t Ticks(int microseconds)
{
    return static_cast<std::uint64_t>(Hw::GetTimerFrequency()) * static_cast<std::uint64_t>(microseconds) / 1000000;
}

TEST(ObjListWorkers, AFewMicrosecondsOfWorkWakeOneWorkerAndEachFiftyMoreWakeAnother)
{
    const struct {
        int microseconds, w, cpus, workers;
    } cases[] = {{0, 4, 15, 1}, {49, 4, 15, 1}, {50, 4, 15, 2}, {149, 4, 15, 3}, {1000, 4, 15, 4},
                 {1000, 5, 15, 5}, {1000, 4, 2, 2}, {1000, 5, 1, 1}, {1000, 3, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(cObjList::WorkersForWork(Ticks(c.microseconds), c.w, c.cpus), c.workers)
            << c.microseconds << " us, W " << c.w << ", " << c.cpus << " processors";
}

// Workers that spin need no wake: each of the first `awake` costs a hand-off
// of 5 us of work, each one past them a wake of 50 us.
TEST(ObjListWorkers, SpinningWorkersAreKickedForFiveMicrosecondsOfWorkEach)
{
    const struct {
        int microseconds, w, cpus, awake, workers;
    } cases[] = {{0, 5, 15, 4, 1},    {4, 5, 15, 4, 1},    {5, 5, 15, 4, 2},     {20, 5, 15, 4, 5},
                 {19, 5, 15, 4, 4},   {12, 5, 15, 2, 3},   {54, 5, 15, 1, 2},    {56, 5, 15, 1, 3},
                 {20, 3, 15, 4, 3},   {1000, 5, 2, 4, 2},  {20, 5, 15, 0, 1},    {1000, 5, 15, 9, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(cObjList::WorkersForWork(Ticks(c.microseconds), c.w, c.cpus, c.awake), c.workers)
            << c.microseconds << " us, W " << c.w << ", " << c.cpus << " processors, " << c.awake << " awake";
}

// The balanced deal gives the costliest object to the bucket the kicker
// runs from the kick on (the last job's), then the rest costliest first to
// the least loaded bucket (the lowest on ties): the costliest object never
// waits for a worker's wake.
TEST(ObjListWorkers, TheCostliestObjectIsDealtToTheKickersBucketAndRunsOnTheKicker)
{
    cWorkerList w;
    ASSERT_TRUE(w.ready);
    if (w.move.GetUsableCpus() < 3)
        GTEST_SKIP() << "three workers need three processors";
    const std::uint64_t costs[] = {10, 50, 20, 40, 30, 60};
    std::atomic<std::uint32_t> threads[6] = {};
    // The others wait for the costliest to start: no worker done with its
    // own can take it from the kicker's bucket first.
    std::atomic<bool> costliestStarted{false};
    for (int i = 0; i < 6; ++i) {
        cProbeObj* o = w.Add(kProbeBase);
        o->updateCost = costs[i];
        o->script = [&threads, &costliestStarted, i](cProbeObj&, int phase) {
            if (phase != objtest::kUpdate)
                return;
            threads[i] = GetCurrentThreadNumber();
            if (i == 5) {
                costliestStarted = true;
                return;
            }
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (!costliestStarted.load() && std::chrono::steady_clock::now() < end)
                HwSleep(1);
        };
    }
    // Enough work last time for all three dealt buckets.
    w.list.SetLastWork(cObjList::kRunUpdate, 0, Ticks(1000));
    w.list.RunUpdate();
    ASSERT_EQ(w.list.BucketCount(2), 2);
    ASSERT_EQ(w.list.BucketCount(0), 2);
    ASSERT_EQ(w.list.BucketCount(1), 2);
    // 60 to the kicker's bucket; 50, 40 to 0 and 1; 30 to 1 (40 < 50 < 60),
    // 20 to 0 (50 < 60 < 70), 10 to 2 (60 < 70). The costs read are those
    // the run measured since: the objects are told apart by their places.
    const auto at = [&](int b, int i) {
        for (int k = 0; k < 6; ++k)
            if (w.objects[static_cast<std::size_t>(k)] == w.list.BucketAt(b, i))
                return costs[k];
        return std::uint64_t{0};
    };
    EXPECT_EQ(at(2, 0), 60u);
    EXPECT_EQ(at(2, 1), 10u);
    EXPECT_EQ(at(0, 0), 50u);
    EXPECT_EQ(at(0, 1), 20u);
    EXPECT_EQ(at(1, 0), 40u);
    EXPECT_EQ(at(1, 1), 30u);
    // The kicker takes its job before it posts the others': the costliest
    // object ran on the kicking thread.
    EXPECT_EQ(threads[5].load(), GetCurrentThreadNumber());
    for (cProbeObj* o : w.objects)
        EXPECT_EQ(o->calls[objtest::kUpdate].load(), 1);
}

// No work measured yet reads as none: one worker runs the category, from
// every bucket it was dealt to.
TEST(ObjListWorkers, ACategoryWithoutMeasuredWorkRunsWhollyOnTheFirstWorker)
{
    cWorkerList w;
    ASSERT_TRUE(w.ready);
    std::atomic<std::uint32_t> threads[kStealObjects] = {};
    for (int i = 0; i < kStealObjects; ++i)
        w.Add(kProbeBase)->script = [&threads, i](cProbeObj&, int phase) {
            if (phase == objtest::kPre)
                threads[i] = GetCurrentThreadNumber();
        };
    const int jobs = w.list.JobsRun();
    w.list.RunPreUpdate();
    EXPECT_EQ(w.list.JobsRun(), jobs + 1);
    for (int b = 0; b < 3; ++b)
        EXPECT_EQ(w.list.BucketCount(b), kStealObjects / 3);
    for (int i = 0; i < kStealObjects; ++i)
        EXPECT_EQ(threads[i].load(), w.move.GetWorkerThread(0)) << "object " << i;
    EXPECT_GT(w.list.LastWork(cObjList::kRunPre, 0), 0u);
}

TEST(ObjListWorkers, WhatIsLeftInAHeldWorkersBucketIsTakenByTheOthers)
{
    cWorkerList w;
    ASSERT_TRUE(w.ready);
    if (w.move.GetUsableCpus() < 3)
        GTEST_SKIP() << "three workers need three processors";
    for (int i = 0; i < kStealObjects; ++i)
        w.Add(kProbeBase);
    // Twenty microseconds an object: the next frame wakes all three workers.
    w.WorkIn(objtest::kPre, std::chrono::microseconds(20));
    w.list.RunPreUpdate();
    ASSERT_GE(w.list.LastWork(cObjList::kRunPre, 0), Ticks(20 * kStealObjects));
    // The first object of worker 0's bucket holds it until every other
    // object has run: only the other workers can run the rest of its bucket.
    cObj* const held = w.list.BucketAt(0, 0);
    std::atomic<int> others{0};
    std::atomic<bool> released{false};
    for (cProbeObj* o : w.objects)
        o->script = [&, held](cProbeObj& self, int phase) {
            if (phase != objtest::kPre)
                return;
            if (&self != held) {
                others.fetch_add(1);
                return;
            }
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (others.load() < kStealObjects - 1 && std::chrono::steady_clock::now() < end)
                HwSleep(1);
            released = others.load() == kStealObjects - 1;
        };
    w.list.RunPreUpdate();
    EXPECT_TRUE(released.load());
    EXPECT_EQ(w.list.BucketCount(0), kStealObjects / 3);
    for (cProbeObj* o : w.objects)
        EXPECT_EQ(o->calls[objtest::kPre].load(), 2);
}

TEST(ObjListWorkers, APinnedObjectAndWhatIsDealtBeforeItStayWithItsWorker)
{
    cWorkerList w;
    ASSERT_TRUE(w.ready);
    if (w.move.GetUsableCpus() < 3)
        GTEST_SKIP() << "three workers need three processors";
    // The player's row pins it to worker 0 and deals it first.
    cProbeObj* players[2] = {w.Add(0x10000), w.Add(0x10000)};
    for (int i = 2; i < kStealObjects; ++i)
        w.Add(kProbeBase);
    w.WorkIn(objtest::kUpdate, std::chrono::microseconds(20));
    w.list.RunUpdate();
    ASSERT_EQ(w.list.BucketAt(0, 0)->objId, 0x10000u);
    ASSERT_EQ(w.list.BucketAt(0, 1)->objId, 0x10000u);
    // The first player to run holds worker 0 until every other object has
    // run; the second must still wait for worker 0.
    std::atomic<int> others{0};
    std::atomic<bool> holding{false};
    std::atomic<std::uint32_t> playerThreads[2] = {};
    std::atomic<int> playerSlots[2] = {-1, -1};
    for (cProbeObj* o : w.objects)
        o->script = [&](cProbeObj& self, int phase) {
            if (phase != objtest::kUpdate)
                return;
            if (self.objId != 0x10000u) {
                others.fetch_add(1);
                return;
            }
            playerThreads[&self == players[0] ? 0 : 1] = GetCurrentThreadNumber();
            playerSlots[&self == players[0] ? 0 : 1] = Hw::GetThreadSlot();
            if (holding.exchange(true))
                return;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (others.load() < kStealObjects - 2 && std::chrono::steady_clock::now() < end)
                HwSleep(1);
        };
    w.list.RunUpdate();
    EXPECT_EQ(others.load(), kStealObjects - 2);
    // Worker 0's job: on worker 0, or on the kicker in its place when worker
    // 0 was late; both players on the one thread that ran it.
    EXPECT_EQ(playerThreads[0].load(), playerThreads[1].load());
    EXPECT_TRUE(playerThreads[0].load() == w.move.GetWorkerThread(0) ||
                playerThreads[0].load() == GetCurrentThreadNumber());
    for (const auto& slot : playerSlots)
        EXPECT_EQ(slot.load(), Hw::kThreadSlotMoveJob);
}

// Objects drawing from gRandom in their phases, a few of them heavy enough
// to wake several workers, draw the same numbers on one worker and on five
// and on a second run: each object draws from its own stream, seeded from
// gRandom as it is made, whichever thread runs it and in whatever order.
TEST(ObjListWorkers, EachObjectDrawsTheSameRandomNumbersOnOneWorkerAndOnFive)
{
    constexpr int kObjects = 12;
    constexpr int kFrames = 8;
    using cDraws = std::vector<std::vector<std::uint32_t>>;
    const auto run = [](int workers) {
        cWorkerList w(workers == 1 ? +[] { return 1; } : +[] { return 5; }, workers);
        cDraws draws(kObjects);
        EXPECT_TRUE(w.ready);
        if (!w.ready)
            return draws;
        gRandom.SetSeed(0x5eed);
        for (int i = 0; i < kObjects; ++i)
            w.Add(kProbeBase)->script = [&draws, i](cProbeObj&, int phase) {
                if (phase != objtest::kPre && phase != objtest::kUpdate)
                    return;
                draws[static_cast<std::size_t>(i)].push_back(gRandom.Next32());
                // Every third object works a while: the measured update of
                // the others' categories wakes more than one worker.
                const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(i % 3 == 0 ? 200 : 0);
                while (std::chrono::steady_clock::now() < end) {
                }
                draws[static_cast<std::size_t>(i)].push_back(gRandom.Next32());
            };
        for (int f = 0; f < kFrames; ++f) {
            w.list.RunPreUpdate();
            w.list.RunUpdate();
        }
        return draws;
    };
    const cDraws five = run(5), one = run(1), again = run(5);
    for (int i = 0; i < kObjects; ++i) {
        const auto at = static_cast<std::size_t>(i);
        ASSERT_EQ(five[at].size(), static_cast<std::size_t>(4 * kFrames)) << i;
        EXPECT_EQ(five[at], one[at]) << "object " << i;
        EXPECT_EQ(five[at], again[at]) << "object " << i;
    }
    EXPECT_NE(five[0], five[1]) << "each object has a stream of its own";
}

// Objects setting up two attack volumes each in their update (every third
// working a while between them, so the others go to other workers in
// another order each frame): on five workers, on one and on five again the
// attack list after each update lists them in list order, each object's in
// its own order, and no object sees one of the same kick's volumes.
TEST(ObjListWorkers, AttackVolumesJoinTheListInListOrderOnFiveWorkersAndOnOne)
{
    constexpr int kObjects = 12;
    constexpr int kFrames = 6;
    const auto run = [](int workers) {
        cWorkerList w(workers == 1 ? +[] { return 1; } : +[] { return 5; }, workers);
        std::vector<int> listed;
        EXPECT_TRUE(w.ready);
        if (!w.ready)
            return listed;
        AtHitList::Startup();
        std::vector<cAtHit> volumes(2 * kObjects);
        std::atomic<int> seenDuringKick{0};
        for (int i = 0; i < kObjects; ++i)
            w.Add(kProbeBase)->script = [&, i](cProbeObj&, int phase) {
                if (phase != objtest::kUpdate)
                    return;
                seenDuringKick.fetch_add(AtHitList::Count());
                const auto at = static_cast<std::size_t>(i) * 2;
                volumes[at + 1].SetSphere(0, nullptr, D3DXVECTOR4(0, 0, 0, 1), 1.0f);
                const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(i % 3 == 0 ? 100 : 0);
                while (std::chrono::steady_clock::now() < end) {
                }
                volumes[at].SetSphere(0, nullptr, D3DXVECTOR4(0, 0, 0, 1), 1.0f);
            };
        for (int f = 0; f < kFrames; ++f) {
            w.list.RunUpdate();
            for (int k = 0; k < AtHitList::Count(); ++k)
                listed.push_back(static_cast<int>(AtHitList::At(k) - volumes.data()));
            AtHitList::Clear();
        }
        EXPECT_EQ(seenDuringKick.load(), 0);
        std::vector<int> position;
        objtest::ForEachIn(w.list, [&](cObj* o) {
            position.push_back(static_cast<int>(
                std::find(w.objects.begin(), w.objects.end(), static_cast<cProbeObj*>(o)) - w.objects.begin()));
        });
        // As indices into the list order, so that the runs compare.
        for (int& v : listed)
            v = 2 * static_cast<int>(std::find(position.begin(), position.end(), v / 2) - position.begin()) + 1 -
                v % 2;
        AtHitList::Shutdown();
        return listed;
    };
    std::vector<int> expected;
    for (int f = 0; f < kFrames; ++f)
        for (int k = 0; k < 2 * kObjects; ++k)
            expected.push_back(k);
    EXPECT_EQ(run(5), expected);
    EXPECT_EQ(run(1), expected);
    EXPECT_EQ(run(5), expected);
}

// Objects making two objects each in their update (every third working a
// while between them, so the makers reach the list's lock in another order
// each frame): on five workers, on one and on five again the list reads the
// same after every update.
TEST(ObjListWorkers, ObjectsMadeOnTheWorkersStandInTheListAsOnOneWorker)
{
    // Makers and what they make fill 60 of the list's 64 places.
    constexpr int kObjects = 12;
    constexpr int kFrames = 2;
    const auto run = [](int workers) {
        cWorkerList w(workers == 1 ? +[] { return 1; } : +[] { return 5; }, workers);
        std::vector<int> order;
        EXPECT_TRUE(w.ready);
        if (!w.ready)
            return order;
        // Made before the run: the makers only list them.
        std::vector<cProbeObj*> made;
        for (int k = 0; k < 2 * kObjects * kFrames; ++k) {
            auto* o = ObjNew<cProbeObj>(&w.heap);
            o->objId = kProbeBase;
            o->spawnWordA = static_cast<std::uint32_t>(1000 + k);
            made.push_back(o);
        }
        std::mutex makerLock;
        int frame = 0;
        const auto make = [&](int maker, int which) {
            cProbeObj* o = made[static_cast<std::size_t>((frame * kObjects + maker) * 2 + which)];
            const std::lock_guard<std::mutex> hold(makerLock);
            w.list.Insert(o, false);
            ObjBirths::Note(w.list, *o);
        };
        for (int i = 0; i < kObjects; ++i) {
            cProbeObj* maker = w.Add(kProbeBase);
            maker->spawnWordA = static_cast<std::uint32_t>(i);
            maker->script = [&, i](cProbeObj&, int phase) {
                if (phase != objtest::kUpdate)
                    return;
                make(i, 0);
                const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(i % 3 == 0 ? 100 : 0);
                while (std::chrono::steady_clock::now() < end) {
                }
                make(i, 1);
            };
        }
        for (frame = 0; frame < kFrames; ++frame) {
            w.list.RunUpdate();
            objtest::ForEachIn(w.list, [&](cObj* o) {
                order.push_back(static_cast<int>(o->spawnWordA));
                EXPECT_EQ(o->birthKey, 0u);
            });
        }
        return order;
    };
    const std::vector<int> one = run(1);
    ASSERT_FALSE(one.empty());
    EXPECT_EQ(run(5), one);
    EXPECT_EQ(run(5), one);
}

class cIdItem : public cDrawItem {
public:
    void Draw() override { drawn->push_back(id); }
    std::vector<int>* drawn = nullptr;
    int id = 0;
};

// Objects entering draw items in their draw (two in one bucket, one in
// another) and the calling thread entering one before them: on five workers,
// on one and on five again, every frame draws in the same order, bucket by
// bucket: the thread's entry, then the objects in the order they were made
// (their serials), each object's entries in its own order.
TEST(ObjListWorkers, EveryObjectsDrawEntriesDrawInTheSameOrderOnFiveWorkersAndOnOne)
{
    constexpr int kObjects = 12;
    constexpr int kFrames = 4;
    constexpr int kNumber = 121;
    const auto run = [](int workers) {
        cWorkerList w(workers == 1 ? +[] { return 1; } : +[] { return 5; }, workers);
        Hw::cHeapSystem tableHeap;
        std::vector<int> drawn;
        EXPECT_TRUE(w.ready);
        if (!w.ready || tableHeap.Create(16u << 20) != 1 || OTGManager::Startup(&w.move, &tableHeap) != 1) {
            ADD_FAILURE() << "no tables";
            return drawn;
        }
        std::vector<cIdItem> items(kObjects * 3 + 1);
        for (std::size_t i = 0; i < items.size(); ++i) {
            items[i].drawn = &drawn;
            items[i].id = static_cast<int>(i);
        }
        for (int i = 0; i < kObjects; ++i)
            w.Add(kProbeBase)->script = [&items, i](cProbeObj&, int phase) {
                if (phase != objtest::kDraw)
                    return;
                const auto at = static_cast<std::size_t>(i) * 3;
                OTGManager::Entry(&items[at], kNumber, 5);
                // Every third object works a while, so the others go to
                // other workers in another order each frame.
                const auto end = std::chrono::steady_clock::now() + std::chrono::microseconds(i % 3 == 0 ? 100 : 0);
                while (std::chrono::steady_clock::now() < end) {
                }
                OTGManager::Entry(&items[at + 1], kNumber, 2);
                OTGManager::Entry(&items[at + 2], kNumber, 5);
            };
        for (int f = 0; f < kFrames; ++f) {
            OTGManager::Entry(&items.back(), kNumber, 5);
            w.list.RunDrawPrep();
            OTGManager::Update();
            OTGManager::GetTable(kNumber)->Draw();
        }
        OTGManager::Cleanup();
        tableHeap.Destroy();
        return drawn;
    };
    std::vector<int> frame;
    for (int i = 0; i < kObjects; ++i)
        frame.push_back(i * 3 + 1);
    frame.push_back(kObjects * 3);
    for (int i = 0; i < kObjects; ++i)
        frame.insert(frame.end(), {i * 3, i * 3 + 2});
    std::vector<int> expected;
    for (int f = 0; f < kFrames; ++f)
        expected.insert(expected.end(), frame.begin(), frame.end());
    EXPECT_EQ(run(5), expected);
    EXPECT_EQ(run(1), expected);
    EXPECT_EQ(run(5), expected);
}

// Measured work that pays for one worker wakes none: the calling thread
// runs the whole category in worker 0's place (its slot, index 0). Work
// never measured still goes to worker 0, and a measure past one worker's
// worth (with a second processor) goes to the workers. The same holds in
// the ThreadSanitizer build: the race checks see the path the program takes.
TEST(ObjListWorkers, ALightMeasuredCategoryRunsOnTheCallerInTheFirstWorkersPlace)
{
    cWorkerList w;
    ASSERT_TRUE(w.ready);
    cMeasuredList& list = w.list;
    struct cSeen {
        std::atomic<std::uint32_t> thread{0};
        std::atomic<int> slot{-1}, index{-1};
    };
    cSeen seen[kStealObjects];
    const std::uint32_t self = GetCurrentThreadNumber();
    // While set, the caller's first object waits (5 s at most) until another
    // thread ran one.
    std::atomic<bool> hold{false};
    std::atomic<int> elsewhere{0};
    for (int i = 0; i < kStealObjects; ++i)
        w.Add(kProbeBase)->script = [&, i](cProbeObj&, int phase) {
            if (phase != objtest::kPre)
                return;
            seen[i].thread = GetCurrentThreadNumber();
            seen[i].slot = Hw::GetThreadSlot();
            seen[i].index = w.move.GetWorkerIndex();
            if (GetCurrentThreadNumber() != self) {
                elsewhere.fetch_add(1);
                return;
            }
            if (!hold.exchange(false))
                return;
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (elsewhere.load() == 0 && std::chrono::steady_clock::now() < end)
                HwSleep(1);
        };
    const int selfSlot = Hw::GetThreadSlot();
    const auto ranOn = [&](std::uint32_t thread) {
        int count = 0;
        for (const cSeen& s : seen)
            count += s.thread.load() == thread ? 1 : 0;
        return count;
    };
    w.list.RunPreUpdate();
    EXPECT_EQ(ranOn(w.move.GetWorkerThread(0)), kStealObjects) << "never measured: worker 0";
    EXPECT_GT(w.list.LastWork(cObjList::kRunPre, 0), 0u);

    // Light: less than even a spinning worker's hand-off (worker 0 may
    // still spin after the run above).
    list.SetLastWork(cObjList::kRunPre, 0, Ticks(4));
    const int jobs = w.list.JobsRun();
    w.list.RunPreUpdate();
    EXPECT_EQ(w.list.JobsRun(), jobs + 1);
    EXPECT_EQ(ranOn(self), kStealObjects) << "measured light: the caller";
    for (const cSeen& s : seen) {
        EXPECT_EQ(s.slot.load(), Hw::kThreadSlotMoveJob);
        EXPECT_EQ(s.index.load(), 0);
    }
    EXPECT_EQ(Hw::GetThreadSlot(), selfSlot) << "the caller's own slot is back";
    EXPECT_GT(w.list.LastWork(cObjList::kRunPre, 0), 0u) << "the caller's run is measured too";

    list.SetLastWork(cObjList::kRunPre, 0, Ticks(1000));
    for (cSeen& s : seen)
        s.thread = 0;
    elsewhere = 0;
    hold = w.move.GetUsableCpus() >= 2;
    w.list.RunPreUpdate();
    // One processor pays for one worker whatever the work: the caller again.
    if (w.move.GetUsableCpus() >= 2) {
        EXPECT_LT(ranOn(self), kStealObjects) << "measured heavy: the workers";
    } else {
        EXPECT_EQ(ranOn(self), kStealObjects) << "one processor: the caller";
    }
    for (cProbeObj* o : w.objects)
        EXPECT_EQ(o->calls[objtest::kPre].load(), 3);
}

} // namespace

namespace {

// A stand-in player that records its freezes: the value, the thread and
// the clock stamp of each.
class cFrozenPlayer : public cProbeObj {
public:
    void SetFreeze(float frames) override
    {
        std::lock_guard<std::mutex> hold(lock);
        freezes.push_back(frames);
        threads.push_back(std::this_thread::get_id());
        stamps.push_back(objtest::gClock.fetch_add(1) + 1);
    }
    std::mutex lock;
    std::vector<float> freezes;
    std::vector<std::thread::id> threads;
    std::vector<std::uint64_t> stamps;
};

} // namespace

// Every object's pre-update hit asks the player for a hit stop (3, 6 or 12
// frames by the player's action). The player is frozen once, with the
// longest, on the frame's own thread after the last of the phase's objects:
// never from a worker while the others run.
TEST(ObjDispatchTest, HitStopsAskedOnTheWorkersFreezeThePlayerOnceWithTheLongestAfterThePhase)
{
    cQueues queues(true);
    objtest::cManagerEnv env;
    ASSERT_TRUE(env.ready);
    auto* player = ObjNew<cFrozenPlayer>(&env.heap);
    ASSERT_NE(player, nullptr);
    gPlayer = player;
    const struct {
        std::uint32_t action;
        bool strong;
    } asks[] = {{400, false}, {296, false}, {5, true}};
    std::vector<cProbeObj*> objects;
    for (int i = 0; i < 64; ++i) {
        cProbeObj* o = objtest::Probe(ObjManager::Create(kProbeBase + static_cast<std::uint32_t>(i % 8), nullptr, -1));
        ASSERT_NE(o, nullptr);
        const auto ask = asks[i % 3];
        o->script = [ask](cProbeObj& self, int phase) {
            if (phase == objtest::kPre)
                self.ApplyHitStop(ask.action, ask.strong);
        };
        objects.push_back(o);
    }
    SetWorkers(5);
    for (int frame = 0; frame < 20; ++frame) {
        SCOPED_TRACE(frame);
        player->freezes.clear();
        player->threads.clear();
        player->stamps.clear();
        ObjManager::UpdateFrame();
        ASSERT_EQ(player->freezes.size(), 1u);
        EXPECT_EQ(player->freezes[0], 12.0f);
        EXPECT_EQ(player->threads[0], std::this_thread::get_id());
        std::uint64_t lastPre = 0;
        for (cProbeObj* o : objects)
            lastPre = std::max(lastPre, o->last[objtest::kPre].load());
        EXPECT_GT(player->stamps[0], lastPre);
        EXPECT_EQ(ObjManager::PendingHitStopFreeze(false), 0.0f);
    }
    // Outside the phases the hit stop is at once.
    player->freezes.clear();
    EXPECT_EQ(objects[0]->ApplyHitStop(296, false), 6);
    ASSERT_EQ(player->freezes.size(), 1u);
    EXPECT_EQ(player->freezes[0], 6.0f);
    gPlayer = nullptr;
    for (cProbeObj* o : objects)
        o->script = nullptr;
    player->Destroy(true);
    SetWorkers(4);
}
