// The draw-list building of 4,096 visible billboards (world matrix, record
// fill, draw entry) through EspManager::PrepareDraw on the five "MoveJob"
// workers, beside the same pass on one thread; and the device calls of
// rendering 4,096 records of one kind on the counting backend. Goals: the
// five workers at least 3 x the one thread (on 5 or more cores), at most
// 0.5 us a particle on one thread; the device calls a record are reported.

#include "EspBenchEffects.h"
#include "EspRecordDevice.h"
#include "esp/EspWorkerDrawStage.h"
#include "esp/EspManager.h"
#include "esp/EspRenderer.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "esp/shader/EspShaders.h"
#include "esp/type/EspParticle.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwDraw.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/DeferredDraw.h"
#include "render/shader/ShaderPack.h"
#include "file/cDatPack.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

using namespace esp_bench;

constexpr int kParticles = 4096;
constexpr int kWorkers = esp_stage::cWorkerDrawStage::kWorkers;
constexpr std::uint32_t kDrawOwner = kOwner + 3;
constexpr int kAppWord = 2;
constexpr std::uint32_t kFiveWorkers = 0x10000;

// 4,096 started billboards in front of the camera, the ordering tables,
// the entry pools and a frame heap per worker.
class cBillboards {
public:
    cBillboards()
    {
        if (!Effects().ok || heap_.Create(64 << 20) != 1 || ThreadStartup(kHwThreadCount) != 1)
            return;
        threads_ = true;
        if (move_.Startup(kWorkers, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob) != 1 ||
            !stage_.emplace(&heap_).Ok())
            return;
        fixtures::Ef2Spec spec;
        spec.textures = {{0, fixtures::PlaceholderWtb()}};
        spec.effects1 = {{0, {Entry(0)}}};
        block_ = fixtures::BuildEf2(spec);
        EspManager::RegisterBank(kDrawOwner, "em0033", block_.data(), block_.size());
        Ef2::EmitterEntry entry;
        if (EspManager::GetEmitterEntry(&entry, kDrawOwner, 0, 0) != 1)
            return;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        for (int i = 0; i < kParticles; ++i) {
            auto* p = static_cast<EspParticle*>(EspManager::AllocInstance(0, 1));
            if (p == nullptr)
                return;
            p->ownerId = kDrawOwner;
            if (p->Start(entry, nullptr, identity, D3DXVECTOR4(0, 0, 0, 0), static_cast<std::uint32_t>(i)) != 1)
                return;
            p->state.store(EspInstance::kAlive);
            p->scaleX = p->scaleY = 1.0f;
            p->colour = D3DXVECTOR4(1, 1, 1, 1);
            p->worldPos = D3DXVECTOR4(static_cast<float>(i % 64), static_cast<float>(i / 64), 0, 1);
            list_.push_back(p);
        }
        ok = true;
    }
    ~cBillboards()
    {
        EspManager::SetWorkers(nullptr);
        GameFlags::ClearBits(kAppWord, kFiveWorkers);
        cEffects::Clear();
        EspManager::ReleaseBank(kDrawOwner, 1);
        stage_.reset();
        move_.Shutdown();
        if (threads_)
            ThreadShutdown();
        heap_.Destroy();
    }
    void UseWorkers(bool five)
    {
        GameFlags::ClearBits(kAppWord, kFiveWorkers);
        if (five)
            GameFlags::SetBits(kAppWord, kFiveWorkers);
        EspManager::SetWorkers(five ? &move_ : nullptr);
    }
    // One frame's building, from empty heaps and pools.
    void Build()
    {
        for (Hw::cHeapOneTime& h : esp_stage::cWorkerDrawStage::Heaps())
            h.Reset();
        DeferredDrawPool::Reset();
        for (EspInstance* p : list_)
            p->drawEntry.Clear();
        EspManager::PrepareDraw();
    }

    bool ok = false;

private:
    Hw::cHeapSystem heap_;
    bool threads_ = false;
    JobManager move_;
    std::optional<esp_stage::cWorkerDrawStage> stage_;
    fixtures::Bytes block_;
    std::vector<EspInstance*> list_;
};

void DrawLists(benchmark::State& state, bool five)
{
    cBillboards b;
    if (!b.ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    b.UseWorkers(five);
    for (auto _ : state)
        b.Build();
    state.SetItemsProcessed(state.iterations() * kParticles);
    state.counters["ns_per_particle"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kParticles,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DrawListFiveWorkers(benchmark::State& state)
{
    DrawLists(state, true);
}
BENCHMARK(BM_DrawListFiveWorkers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_DrawListOneThread(benchmark::State& state)
{
    DrawLists(state, false);
}
BENCHMARK(BM_DrawListOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

// 4,096 records of kind 0 rendered on the counting backend: the commands
// that reach the device a record.
void BM_RecordDeviceCalls(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    cRecordDevice device;
    if (!device.ok) {
        state.SkipWithError("no device or shaders");
        return;
    }
    std::vector<EspParticleDrawRecord> records(kParticles);
    for (int i = 0; i < kParticles; ++i) {
        D3DXMatrixTranslation(&records[i].world, static_cast<float>(i), 0, 0);
        records[i].colour = D3DXVECTOR4(1, 1, 1, 1);
    }
    double calls = 0;
    for (auto _ : state) {
        Hw::BeginFrame();
        device.Backend().ClearCounts();
        for (EspParticleDrawRecord& r : records)
            r.Render();
        calls = static_cast<double>(device.Backend().Total());
        Hw::EndFrame();
    }
    state.counters["device_calls_per_record"] = calls / kParticles;
    state.SetItemsProcessed(state.iterations() * kParticles);
}
BENCHMARK(BM_RecordDeviceCalls)->Unit(benchmark::kMicrosecond)->Iterations(20);

} // namespace
