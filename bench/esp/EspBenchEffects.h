#pragma once
// The effect system of the effect benchmarks: one for the whole program
// (the manager is started once), over its own heap, with a bank whose
// effect 0 has four entries, and a particle record with every common step
// switched on.

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "esp/EspRuntime.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/SampleEf2.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"
#include "support/BenchAtEnd.h"

#include <optional>

namespace esp_bench {

constexpr std::uint32_t kOwner = 0x20030;

inline fixtures::Ef2Entry Entry(std::uint16_t start)
{
    fixtures::Ef2Entry e;
    e.fields[0x00d] = 224;
    e.fields[0x010] = 255;
    fixtures::SetLE(e.fields, 0x1c0, start, 2);
    fixtures::SetF32(e.fields, 0x1e8, 1.0f);
    return e;
}

// The effect system over its own heap, with a bank whose effect 0 has four
// entries.
class cEffects {
public:
    cEffects()
    {
        heap_.Create(96 << 20);
        // Particles start only with their texture registered.
        TextureBankTable::Startup(&heap_);
        EspManager::Init(&heap_);
        fixtures::Ef2Spec spec;
        spec.textures = {{0, fixtures::PlaceholderWtb()}};
        spec.effects1 = {{0, {Entry(0), Entry(4), Entry(8), Entry(12)}}};
        block_ = fixtures::BuildEf2(spec);
        EspManager::RegisterBank(kOwner, "em0030", block_.data(), block_.size());
        ok = EspManager::HasEffect(kOwner, 0) == 1 && EspManager::EffectHeap() != nullptr;
    }
    ~cEffects()
    {
        EspManager::Shutdown();
        TextureBankTable::ReleaseAll();
        heap_.Destroy();
    }
    static void Clear()
    {
        EspManager::KillAll();
        EspManager::Reclaim();
    }
    bool ok = false;

private:
    Hw::cHeapSystem heap_;
    fixtures::Bytes block_;
};

inline cEffects& Effects()
{
    cEffects& effects = benchsupport::Shared<cEffects>();
    return effects;
}

// A particle record with every common step switched on: colour (multiplier
// form), motion with damping and world acceleration, spin, scale growth and
// the three waves.
inline fixtures::Bytes StepRecordBlock(fixtures::Ef2Params* params)
{
    fixtures::Bytes& r = params->record;
    fixtures::SetF32(r, 0x01c, 1.0f);             // velocity
    fixtures::SetF32(r, 0x034, 0.98f);            // damping
    fixtures::SetF32(r, 0x03c, -0.1f);            // acceleration
    fixtures::SetF32(r, 0x060, 3.0f);             // spin
    fixtures::SetF32(r, 0x074, 0.99f);            // spin damping
    fixtures::SetF32(r, 0x094, 0.01f);            // growth x
    fixtures::SetF32(r, 0x098, 0.99f);
    fixtures::SetF32(r, 0x0f8, 0.999f);           // alpha multiplier
    fixtures::SetF32(r, 0x158, -0.05f);           // world acceleration y
    for (std::optional<fixtures::Bytes>* w : {&params->scaleWave, &params->positionWave, &params->rotationWave}) {
        *w = fixtures::DefaultEf2Wave(w == &params->scaleWave ? 2 : 3);
        fixtures::SetF32(**w, 4 + 4, 0.1f);       // speed
        fixtures::SetF32(**w, 4 + 12, 0.5f);      // amplitude
    }
    fixtures::Ef2Spec spec;
    spec.textures = {{0, fixtures::PlaceholderWtb()}};
    fixtures::Ef2Entry e = Entry(0);
    e.particle = *params;
    spec.effects1 = {{0, {e}}};
    return fixtures::BuildEf2(spec);
}

} // namespace esp_bench
