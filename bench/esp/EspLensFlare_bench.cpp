// The build of one lens flare of 8 elements (its occlusion sprite and
// eight element records: world matrix and record fill each) beside the
// build of one billboard, in the same run. Goal: the flare at most 10 x
// the billboard (reported as flare_per_billboard).

#include "EspBenchEffects.h"
#include "esp/EspWorkerDrawStage.h"
#include "esp/EspBankTable.h"
#include "esp/EspManager.h"
#include "esp/type/EspLensFlare.h"
#include "esp/type/EspParticle.h"
#include "hw/memory/HwHeapOneTime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

using namespace esp_bench;

// The same bank number as the field benchmark's kFieldOwner; each of the two releases it when
// done, so the next can register its own block.
constexpr std::uint32_t kFlareOwner = kOwner + 5;
constexpr int kElements = 8;
// Builds between two clock reads, so that the cost of reading the clock is spread over 64 of them;
// every reported time is divided by it.
constexpr int kBatch = 64;

fixtures::Ef2Entry Typed(std::uint16_t type, std::uint8_t variant)
{
    fixtures::Ef2Entry e = Entry(0);
    fixtures::SetLE(e.fields, 0x000, type, 2);
    e.fields[0x010] = variant;
    fixtures::SetF32(e.particle.record, 0x084, 1.0f);      // scale x
    fixtures::SetF32(e.particle.record, 0x080, 1.0f);      // scale y
    fixtures::SetF32(e.particle.record, 0x0c8 + 12, 1.0f); // alpha
    fixtures::SetF32(e.particle.record, 0x00c, 100.0f);    // 100 ahead
    return e;
}

// A flare (mode 3: effect 1 of its bank, call id 5, no occlusion) and a
// billboard, started, with the draw stage of the effect tests.
class cFlareBench {
public:
    // Any early return leaves ok false and both pointers null, which the benchmark checks before
    // drawing. heap_ has to be created first, as stage_ is built over it.
    cFlareBench()
    {
        if (!Effects().ok || heap_.Create(32 << 20) != 1 || !stage_.emplace(&heap_).Ok())
            return;
        fixtures::Ef2Entry flare = Typed(18, 255);
        fixtures::Bytes words(32, 0);
        fixtures::SetLE(words, 0, 3, 2); // WK0: effect WK1 of its bank
        fixtures::SetLE(words, 2, 1, 2);
        fixtures::SetLE(words, 4, 5, 2); // call id
        flare.particle.words = words;
        // Replaces the 1.0 that Typed wrote at this offset, so it must come after that call.
        fixtures::SetF32(flare.particle.record, 0x084, 0.0f); // no occlusion test
        std::vector<fixtures::Ef2Entry> elements;
        for (int i = 0; i < kElements; ++i) {
            fixtures::Ef2Entry el = Typed(0, 5);
            // Each element gets its own value here, from 100 for the first to 800 for the eighth.
            fixtures::SetF32(el.particle.record, 0x004, 100.0f * static_cast<float>(i + 1));
            elements.push_back(el);
        }
        fixtures::Ef2Spec spec;
        spec.textures = {{0, fixtures::PlaceholderWtb()}, {249, fixtures::PlaceholderWtb()}};
        // Effect 0 is the flare, whose WK1 of 1 names effect 1, the eight elements; effect 2 is
        // the billboard. The Start calls below rely on these numbers.
        spec.effects1 = {{0, {flare}}, {1, elements}, {2, {Typed(0, 255)}}};
        block_ = fixtures::BuildEf2(spec);
        EspManager::RegisterBank(kFlareOwner, "em0035", block_.data(), block_.size());
        flare_ = static_cast<EspLensFlare*>(Start(18, 0));
        billboard_ = static_cast<EspParticle*>(Start(0, 2));
        ok = flare_ != nullptr && billboard_ != nullptr;
        if (ok) {
            // Updated once here, outside the timed loop, which then measures Draw alone.
            flare_->Update();
            billboard_->Update();
        }
    }
    ~cFlareBench()
    {
        // Instances go before the bank whose entries they were started from.
        cEffects::Clear();
        EspManager::ReleaseBank(kFlareOwner, 1);
    }

    // Empties the frame heap of the calling thread's worker index only; the benchmark draws on
    // that same thread.
    static void ResetHeap() { esp_stage::cWorkerDrawStage::Heaps()[EspManager::WorkerIndex()].Reset(); }

    bool ok = false;
    EspLensFlare* flare_ = nullptr;
    EspParticle* billboard_ = nullptr;

private:
    // Starts entry 0 of the effect. An instance whose Start fails is not freed here but left to
    // the destructor's Clear.
    EspInstance* Start(std::uint32_t type, int effect)
    {
        Ef2::EmitterEntry entry;
        if (EspManager::GetEmitterEntry(&entry, kFlareOwner, effect, 0) != 1)
            return nullptr;
        EspInstance* p = EspManager::AllocInstance(type, 1);
        if (p == nullptr)
            return nullptr;
        // Set before Start, whose arguments carry neither the owner, the bank nor the effect
        // number.
        p->ownerId = kFlareOwner;
        p->bank = EspManager::FindBank(kFlareOwner);
        p->effectNumber = effect;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        if (p->Start(entry, nullptr, identity, D3DXVECTOR4(0, 0, 0, 0), 1) != 1)
            return nullptr;
        p->state.store(EspInstance::kAlive);
        return p;
    }

    // Members are destroyed in reverse order, so stage_ goes before the heap it was built over.
    Hw::cHeapSystem heap_;
    std::optional<esp_stage::cWorkerDrawStage> stage_;
    fixtures::Bytes block_;
};

void BM_LensFlareBuild(benchmark::State& state)
{
    cFlareBench b;
    if (!b.ok) {
        state.SkipWithError("set-up failed");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double billboard = 0.0, flare = 0.0;
    for (auto _ : state) {
        cFlareBench::ResetHeap();
        const Clock::time_point t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i)
            b.billboard_->Draw();
        const Clock::time_point t1 = Clock::now();
        // The flares begin with an empty heap, as the billboards did, rather than behind 64
        // billboards' records.
        cFlareBench::ResetHeap();
        for (int i = 0; i < kBatch; ++i)
            b.flare_->Draw();
        const Clock::time_point t2 = Clock::now();
        billboard += std::chrono::duration<double>(t1 - t0).count();
        flare += std::chrono::duration<double>(t2 - t1).count();
        // The time of one flare, though an iteration builds 64 flares and 64 billboards; a run
        // therefore lasts far longer than its reported time suggests.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count() / kBatch);
    }
    // A flare that skipped elements would look cheap, so its figures are refused.
    if (b.flare_->elementsDrawn != kElements) {
        state.SkipWithError("the flare did not build its elements");
        return;
    }
    // Ten iterations give 640 builds of each kind; the sums are in seconds, hence the 1e9 for
    // nanoseconds.
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["billboard_ns"] = billboard / n * 1e9;
    state.counters["flare_ns"] = flare / n * 1e9;
    state.counters["flare_per_billboard"] = billboard > 0.0 ? flare / billboard : 0.0;
}
BENCHMARK(BM_LensFlareBuild)->UseManualTime()->Unit(benchmark::kNanosecond);

} // namespace
