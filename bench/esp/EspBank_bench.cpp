// Registering a core-sized effect block (256 effects of 6 entries, 200
// textures bound on a counting backend, 20 models) and releasing it again,
// beside a plain copy of the same block; and the effect lookup of the last
// of 256 keys.

#include "esp/EspBankTable.h"
#include "fixtures/SampleEf2.h"
#include "gpucount/GpuCountingBackend.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "platform/gpu/GpuFixtures.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

// Not kOwner: the unity build puts this file beside the others, whose kOwner
// is the effect benches' em0030 bank.
constexpr std::uint32_t kCoreBankOwner = 1;
constexpr int kEffects = 256;
constexpr int kEntriesPerEffect = 6;
constexpr int kTextures = 200;
constexpr int kModels = 20;

fixtures::Bytes CoreSizedBlock()
{
    fixtures::Ef2Spec spec;
    fixtures::Ef2Entry entry = fixtures::SampleEntry(0);
    entry.particle.positionWave = fixtures::DefaultEf2Wave(3);
    fixtures::SetF32(*entry.particle.positionWave, 4 + 12, 1.0f);
    entry.particle.vectors = fixtures::Bytes(72, 1);
    for (int e = 0; e < kEffects; ++e)
        spec.effects1.push_back({static_cast<std::uint32_t>(e), std::vector<fixtures::Ef2Entry>(kEntriesPerEffect, entry)});
    for (int t = 0; t < kTextures; ++t)
        spec.textures.push_back({static_cast<std::uint32_t>(t), fixtures::WtbWriter({{gpu_test::WriteDds({}), 0}}).bytes});
    for (int m = 0; m < kModels; ++m)
        spec.models.push_back({static_cast<std::uint32_t>(m), fixtures::SampleModelPack()});
    return fixtures::BuildEf2(spec);
}

// The device on a counting backend, the texture bank table and the bank
// table, with the block bound once so that its textures exist.
class cBenchBanks {
public:
    cBenchBanks() : block(CoreSizedBlock())
    {
        heap_.Create(16 << 20);
        TextureBankTable::Startup(&heap_);
        EspManager::Init();
        Register();
        ok = EspManager::HasBank(kCoreBankOwner) == 1 && EspBank::TextureRecordsInUse() == kTextures;
        EspManager::ReleaseBank(kCoreBankOwner, 0);
    }
    ~cBenchBanks()
    {
        EspManager::Shutdown();
        TextureBankTable::ReleaseAll();
        heap_.Destroy();
    }
    void Register() { EspManager::RegisterBank(kCoreBankOwner, "CORE", block.data(), block.size()); }

    cCountedGraphicDevice device;
    const fixtures::Bytes block;
    bool ok = false;

private:
    Hw::cHeapSystem heap_;
};

void BM_RegisterCoreSizedBlock(benchmark::State& state)
{
    cBenchBanks banks;
    if (!banks.device.Created() || !banks.ok) {
        state.SkipWithError("the block did not register");
        return;
    }
    for (auto _ : state) {
        banks.Register();
        benchmark::DoNotOptimize(EspManager::FindBank(kCoreBankOwner));
        EspManager::ReleaseBank(kCoreBankOwner, 0);
    }
    banks.Register();
    state.counters["textures"] = EspBank::TextureRecordsInUse();
    state.counters["models"] = EspBank::ModelRecordsInUse();
    EspManager::ReleaseBank(kCoreBankOwner, 0);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * banks.block.size()));
}
BENCHMARK(BM_RegisterCoreSizedBlock)->Unit(benchmark::kMicrosecond);

void BM_CopyCoreSizedBlock(benchmark::State& state)
{
    const fixtures::Bytes block = CoreSizedBlock();
    fixtures::Bytes copy(block.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), block.data(), block.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * block.size()));
}
BENCHMARK(BM_CopyCoreSizedBlock)->Unit(benchmark::kMicrosecond);

void BM_FindEffectOfTheLastKey(benchmark::State& state)
{
    const fixtures::Bytes block = CoreSizedBlock();
    Ef2::EffectDef def;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EspBank::FindEffect(block.data(), kEffects - 1, &def));
        benchmark::DoNotOptimize(def);
    }
}
BENCHMARK(BM_FindEffectOfTheLastKey);

} // namespace
