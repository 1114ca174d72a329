// The object frame on the "MoveJob" workers against a serial loop calling
// the same operations on the same 500 objects in 8 categories: with empty
// bodies (the dispatch overhead) and with 20 us of work in each Update.

#include "hw/app/GameFlags.h"
#include "hw/memory/HwHeapOs.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/ObjFactoryTable.h"
#include "obj/ObjHeap.h"
#include "obj/ObjManager.h"
#include "obj/cGameObj.h"
#include "obj/cObjList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr int kObjects = 500;
constexpr int kCategories = 8;
constexpr std::uint32_t kBaseId = 0x80000;

std::chrono::nanoseconds gBurn{0};

void Burn()
{
    if (gBurn.count() == 0)
        return;
    const auto end = std::chrono::steady_clock::now() + gBurn;
    while (std::chrono::steady_clock::now() < end) {
    }
}

class cBenchObj : public cGameObj {
public:
    int Init() override { return 1; }
    void PreUpdate() override {}
    void Update() override { Burn(); }
    void PostUpdate() override {}
    void UpdateCenter() override {}
};

cObj* CreateBench(cObjHeap& heap)
{
    return ObjNew<cBenchObj>(heap.GetHeap());
}

ObjFactoryRow gRows[kCategories];

struct cWorld {
    Hw::cHeapSystem heap;
    JobManager move;
    std::vector<cObj*> objects;
    bool ready = false;

    cWorld()
    {
        for (int c = 0; c < kCategories; ++c)
            gRows[c] = ObjFactoryRow{kBaseId + static_cast<std::uint32_t>(c), CreateBench, c};
        ObjFactorySetExtraRows(gRows, kCategories);
        ready = ThreadStartup(kHwThreadCount) == 1 && heap.Create(64u << 20) == 1 &&
                move.Startup(5, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob) == 1;
        ObjManager::SetStartupServices(&move, nullptr, nullptr);
        ready = ready && ObjManager::Init(&heap) == 1;
        GameFlags::Store(2, 0); // four workers
        for (int i = 0; ready && i < kObjects; ++i)
            objects.push_back(ObjManager::Create(kBaseId + static_cast<std::uint32_t>(i % kCategories), nullptr, -1));
    }
    ~cWorld()
    {
        ObjManager::Shutdown();
        ObjManager::SetStartupServices(nullptr, nullptr, nullptr);
        ObjFactorySetExtraRows(nullptr, 0);
        move.Shutdown();
        heap.Destroy();
        ThreadShutdown();
    }
};

// What one frame's phases call on each object, in list order.
void SerialFrame(const std::vector<cObj*>& objects)
{
    for (cObj* o : objects)
        o->PreUpdate();
    for (cObj* o : objects)
        o->Update();
    for (cObj* o : objects) {
        o->PostUpdate();
        o->UpdateFade();
        o->UpdateCenter();
    }
    for (cObj* o : objects) {
        o->UpdateCloth();
        o->SerialUpdate();
    }
}

// Runs one frame of the world per iteration, with range(0) us of work in
// each Update.
template <typename Frame>
void RunFrames(benchmark::State& state, Frame frame)
{
    gBurn = std::chrono::microseconds(state.range(0));
    cWorld world;
    if (!world.ready) {
        state.SkipWithError("no workers or heap");
        return;
    }
    for (auto _ : state)
        frame(world);
    state.counters["objects"] = kObjects;
    gBurn = {};
}

void BM_UpdateFrameOnWorkers(benchmark::State& state)
{
    RunFrames(state, [](cWorld&) { ObjManager::UpdateFrame(); });
}

void BM_SerialLoop(benchmark::State& state)
{
    RunFrames(state, [](cWorld& world) { SerialFrame(world.objects); });
}

// The floor of the frame on the workers: the same work (each category's
// objects' Update bodies, dealt evenly over the four jobs the frame kicks)
// kicked straight on the "MoveJob" queue, without objects, lists or the
// frame's other steps. What is left above it is the object frame's own.
struct cShare {
    int bodies = 0;
};

void BurnShare(void*, void* data)
{
    for (int i = static_cast<const cShare*>(data)->bodies; i > 0; --i)
        Burn();
}

void BM_SameWorkKickedAlone(benchmark::State& state)
{
    constexpr int kJobs = 4;
    RunFrames(state, [](cWorld& world) {
        cShare shares[kJobs];
        for (int c = 0; c < kCategories; ++c) {
            const int objects = (kObjects - c + kCategories - 1) / kCategories;
            for (int j = 0; j < kJobs; ++j) {
                shares[j].bodies = (objects - j + kJobs - 1) / kJobs;
                world.move.SetFetch(nullptr, nullptr, j);
                world.move.SetProcess(BurnShare, &shares[j], j);
            }
            world.move.Kick(kJobs, 0);
        }
    });
}

} // namespace

BENCHMARK(BM_SameWorkKickedAlone)->Arg(20)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_UpdateFrameOnWorkers)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SerialLoop)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond)->UseRealTime();
