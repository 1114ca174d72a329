#pragma once
// Starts one instance of an effect type straight from an entry, outside
// the emitters, so a test steps it frame by frame: the entry is registered
// as effect 0 of a bank of its own, the instance comes from the pool,
// alive and listed, and Start's answer and reports are kept.

#include "EspTestSupport.h"
#include "esp/EspRuntime.h"
#include "hw/debug/HwDebug.h"

#include <string>

namespace esp_test {

// An entry of the type with a word block (and a vector block when given).
inline Ef2Entry TypedEntry(std::uint16_t type, const std::vector<std::int16_t>& words,
                           const std::vector<float>& vectors = {})
{
    Ef2Entry e = Emitting(0, 1, 1, 100);
    Put16(e, Ef2::kEntryType, type);
    SetParticleWords(e, words);
    if (!vectors.empty())
        SetParticleVectors(e, vectors);
    return e;
}

class cTypeStarter {
public:
    static constexpr std::uint32_t kOwner = 0x20000;

    explicit cTypeStarter(cEffectSystem& fx) : fx_(fx) {}

    // The started instance (null when the pool refused); started() tells
    // whether Start succeeded, log() what it reported.
    template <typename T>
    T* Start(const Ef2Entry& e, cObj* parent = nullptr, std::uint32_t seed = 1)
    {
        Ef2Spec spec;
        spec.effects1 = {Effect(0, {e})};
        EspManager::ReleaseBank(kOwner, 1);
        fx_.Register(kOwner, "em0000", spec);
        Ef2::EmitterEntry entry;
        if (EspManager::GetEmitterEntry(&entry, kOwner, 0, 0) != 1)
            return nullptr;
        const std::uint16_t type = static_cast<std::uint16_t>(e.fields[0] | e.fields[1] << 8);
        auto* p = static_cast<T*>(EspManager::AllocInstance(type, 1));
        if (p == nullptr)
            return nullptr;
        p->ownerId = kOwner;
        D3DXMATRIX identity;
        D3DXMatrixIdentity(&identity);
        Hw::cDebugCapture capture;
        started_ = p->Start(entry, parent, identity, D3DXVECTOR4(0, 0, 0, 0), seed) != 0;
        log_ = capture.Text();
        p->state.store(EspInstance::kAlive);
        return p;
    }
    bool started() const { return started_; }
    const std::string& log() const { return log_; }

private:
    cEffectSystem& fx_;
    bool started_ = false;
    std::string log_;
};

} // namespace esp_test
