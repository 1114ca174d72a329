// A particle field of 1,024 particles (type 40, draw kind 34) against
// 1,024 generic particles, in the same run: each built into its draw
// records (world matrix, fill) and rendered on the counting device. Goals:
// the field is one draw call (field_draw_calls) and costs at most 2% of
// the CPU time of the 1,024 particles (field_share at most 0.02). The
// field is timed twice: right after the particles, when its draw also
// changes the device's programs (field_share_with_switch), and again with
// its program current (field_share, the record's own cost).

#include "EspBenchEffects.h"
#include "EspRecordDevice.h"
#include "esp/EspWorkerDrawStage.h"
#include "esp/EspManager.h"
#include "esp/shader/EspParticleDrawRecord.h"
#include "esp/type/EspParticle.h"
#include "esp/type/EspParticleFields.h"
#include "hw/graphic/HwDraw.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace esp_bench;
using Clock = std::chrono::steady_clock;

constexpr int kParticles = 1024;
constexpr std::uint32_t kFieldOwner = kOwner + 5;
constexpr std::size_t kRecordHeapBytes = 8u << 20;

fixtures::Ef2Entry FieldEntry()
{
    fixtures::Ef2Entry e = Entry(0);
    fixtures::SetLE(e.fields, 0x000, 40, 2);
    fixtures::Bytes words(32, 0);
    fixtures::SetLE(words, 0, kParticles - 1, 2);                  // WK0: the particles less one
    fixtures::SetLE(words, 2, static_cast<std::uint16_t>(-1), 2); // WK1: stays at its start
    fixtures::SetLE(words, 4, 20, 2);                              // WK2: the cell radius
    words[0x10] = 2;                                               // WK8: draw kind 34
    e.particle.words = words;
    return e;
}

// One record of the particle built and rendered.
void DrawOne(EspParticle& p)
{
    auto* r = p.NewRecord<EspParticleDrawRecord>();
    if (r == nullptr)
        return;
    p.BuildWorldMatrix(&r->world);
    p.FillDrawRecord(r);
    r->Render();
}

void BM_FieldAgainstParticles(benchmark::State& state)
{
    if (!Effects().ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    cRecordDevice device(64 << 20);
    std::optional<esp_stage::cWorkerDrawStage> stage;
    stage.emplace(device.Heap());
    // The records of all 1,024 particles in one frame heap.
    static Hw::cHeapOneTime records;
    records.Create(kRecordHeapBytes, device.Heap());
    ModelDrawServices::SetWorkerHeapSource([] { return &records; });
    fixtures::Ef2Spec spec;
    spec.textures = {{0, fixtures::PlaceholderWtb()}};
    spec.effects1 = {{0, {Entry(0), FieldEntry()}}};
    const fixtures::Bytes block = fixtures::BuildEf2(spec);
    EspManager::RegisterBank(kFieldOwner, "em0035", block.data(), block.size());
    Ef2::EmitterEntry particleEntry, fieldEntry;
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    std::vector<EspParticle*> particles;
    EspCameraParticleField* field = nullptr;
    bool ready = device.ok && stage->Ok() &&
                 EspManager::GetEmitterEntry(&particleEntry, kFieldOwner, 0, 0) == 1 &&
                 EspManager::GetEmitterEntry(&fieldEntry, kFieldOwner, 0, 1) == 1;
    for (int i = 0; ready && i < kParticles; ++i) {
        auto* p = static_cast<EspParticle*>(EspManager::AllocInstance(0, 1));
        ready = p != nullptr;
        if (!ready)
            break;
        p->ownerId = kFieldOwner;
        ready = p->Start(particleEntry, nullptr, identity, D3DXVECTOR4(0, 0, 0, 0), static_cast<std::uint32_t>(i)) == 1;
        p->state.store(EspInstance::kAlive);
        p->scaleX = p->scaleY = 1.0f;
        p->colour = D3DXVECTOR4(1, 1, 1, 1);
        p->worldPos = D3DXVECTOR4(static_cast<float>(i % 32), static_cast<float>(i / 32), 0, 1);
        particles.push_back(p);
    }
    if (ready) {
        field = static_cast<EspCameraParticleField*>(EspManager::AllocInstance(40, 1));
        ready = field != nullptr;
        if (ready) {
            field->ownerId = kFieldOwner;
            ready = field->Start(fieldEntry, nullptr, identity, D3DXVECTOR4(0, 0, 0, 0), 1) == 1;
            field->state.store(EspInstance::kAlive);
            field->Update();
            field->colour = D3DXVECTOR4(1, 1, 1, 1);
            field->Place();
        }
    }
    if (!ready) {
        state.SkipWithError("no device, shaders or particles");
    } else {
        double particleNs = 0, fieldNs = 0, switchNs = 0, fieldDraws = 0;
        bool reported = false;
        for (auto _ : state) {
            records.Reset();
            // The reference device's log of draws grows with every draw:
            // emptied untimed, so no growth lands in either measure.
            device.Backend().Reference().ClearDraws();
            device.Backend().Reference().ClearLog();
            Hw::BeginFrame();
            device.Backend().ClearCounts();
            const Clock::time_point t0 = Clock::now();
            for (EspParticle* p : particles)
                DrawOne(*p);
            const Clock::time_point t1 = Clock::now();
            DrawOne(*field);
            const Clock::time_point t2 = Clock::now();
            // Again with its program current: the record's own cost.
            records.Reset();
            DrawOne(*field);
            const Clock::time_point t3 = Clock::now();
            reported = reported || records.GetUsedSize() == 0;
            // Counted untimed (reading the counts waits for the device): the
            // draws past the particles' own, for two field records.
            fieldDraws = (static_cast<double>(device.Backend().Count(eGpuCommand::Draw)) - kParticles) / 2.0;
            Hw::EndFrame();
            particleNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
            switchNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
            fieldNs += std::chrono::duration<double, std::nano>(t3 - t2).count();
        }
        if (reported)
            state.SkipWithError("no records");
        state.counters["field_draw_calls"] = fieldDraws;
        state.counters["field_share"] = particleNs > 0 ? fieldNs / particleNs : 0.0;
        state.counters["particles_us"] = particleNs / 1000.0 / static_cast<double>(state.iterations());
        state.counters["field_us"] = fieldNs / 1000.0 / static_cast<double>(state.iterations());
        state.counters["field_share_with_switch"] = particleNs > 0 ? switchNs / particleNs : 0.0;
    }
    cEffects::Clear();
    EspManager::ReleaseBank(kFieldOwner, 1);
    stage.reset();
    records.Destroy();
}
BENCHMARK(BM_FieldAgainstParticles)->Unit(benchmark::kMicrosecond)->Iterations(50);

} // namespace
