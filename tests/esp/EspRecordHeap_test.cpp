// The draw-list building of 4,096 visible billboards on the five "MoveJob"
// workers: every record fits its worker's one-time heap of the frame
// geometry size, and each worker's entry pool fills.

#include "EspTestSupport.h"
#include "EspWorkerDrawStage.h"
#include "esp/EspRuntime.h"
#include "esp/type/EspParticle.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/thread/HwThread.h"
#include "hw/thread/HwThreadSlot.h"
#include "hw/thread/JobManager.h"
#include "obj/DeferredDraw.h"

#include <algorithm>

namespace {

using namespace esp_test;

// At 512 entries a pool, the five workers can enter 5 * 512 = 2560 records, so 4096 particles are
// more than the pools can hold.
constexpr int kParticles = 4096;
constexpr int kWorkers = esp_stage::cWorkerDrawStage::kWorkers;
constexpr std::uint32_t kOwner = 0x20000;

} // namespace

TEST(EspRecordHeapTest, FourThousandBillboardsFitTheWorkerHeaps)
{
    cEffectSystem fx;
    ASSERT_TRUE(fx.Ready());
    Hw::cHeapSystem heap;
    ASSERT_EQ(heap.Create(64 << 20), 1);
    esp_stage::cWorkerDrawStage stage(&heap);
    ASSERT_TRUE(stage.Ok());
    ASSERT_EQ(ThreadStartup(kHwThreadCount), 1);
    JobManager move;
    // The job count equals the number of worker heaps; with fewer jobs some heaps would stay empty
    // and the count of used heaps below would fall short.
    ASSERT_EQ(move.Startup(kWorkers, nullptr, 0, nullptr, "MoveJob", Hw::kThreadSlotMoveJob), 1);

    Ef2Spec spec;
    spec.effects1 = {Effect(0, {Entry(0)})};
    fx.Register(kOwner, "em0000", spec);
    Ef2::EmitterEntry entry;
    ASSERT_EQ(EspManager::GetEmitterEntry(&entry, kOwner, 0, 0), 1);
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    int started = 0;
    for (int i = 0; i < kParticles; ++i) {
        auto* p = static_cast<EspParticle*>(EspManager::AllocInstance(0, 1));
        ASSERT_NE(p, nullptr);
        p->ownerId = kOwner;
        started += p->Start(entry, nullptr, identity, D3DXVECTOR4(0, 0, 0, 0), static_cast<std::uint32_t>(i));
        // State, scale, colour and position are written by hand, so the particles are drawable
        // without a single update.
        p->state.store(EspInstance::kAlive);
        p->scaleX = p->scaleY = 1.0f;
        p->colour = D3DXVECTOR4(1, 1, 1, 1);
        // Lays the particles out on a 64 by 64 grid: particle 130 lands at x = 2, y = 2.
        p->worldPos = D3DXVECTOR4(static_cast<float>(i % 64), static_cast<float>(i / 64), 0, 1);
    }
    ASSERT_EQ(started, kParticles);

    // The workers are attached just for PrepareDraw, and the log opens after start-up, so the
    // message checked below can come from the draw building alone.
    EspManager::SetWorkers(&move);
    Hw::cDebugCapture log;
    EspManager::PrepareDraw();
    EspManager::SetWorkers(nullptr);
    EXPECT_FALSE(log.Contains("プリミティブバッファが不足しています"));
    std::size_t used = 0;
    int workersUsed = 0;
    for (Hw::cHeapOneTime& h : esp_stage::cWorkerDrawStage::Heaps()) {
        used += h.GetUsedSize();
        workersUsed += h.GetUsedSize() > 0 ? 1 : 0;
    }
    EXPECT_EQ(workersUsed, kWorkers);
    // The bound counts all 4096 records, not the 2560 that get an entry: a particle whose entry is
    // dropped has still taken its record from the heap.
    EXPECT_GE(used, kParticles * sizeof(EspParticleDrawRecord));
    int entered = 0;
    for (EspInstance* i : cEffectSystem::Listed([](const EspInstance& x) { return x.typeId == 0; }))
        entered += i->drawEntry.first != nullptr && !i->drawEntry.full ? 1 : 0;
    // Each worker's entry pool takes 512 of them; the rest are dropped.
    EXPECT_EQ(entered, std::min(kParticles, kWorkers * DeferredDrawPool::kEntriesPerPool));

    EspManager::KillAll();
    EspManager::Reclaim();
    // The jobs stop before the thread layer they were started on.
    move.Shutdown();
    ThreadShutdown();
}
