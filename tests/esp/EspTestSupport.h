#pragma once
// The effect system started over a heap of its own for a test, banks of
// blocks the test builds, and small builders of emitter entries: an entry
// here runs by default (time scale 1, variant 255, no bone), so a test sets
// only what it looks at; and a bit-for-bit compare of positions.

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspInstance.h"
#include "esp/EspRuntime.h"
#include "fixtures/Ef2Writer.h"
#include "fixtures/SampleEf2.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/memory/HwHeapOs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace esp_test {

using fixtures::Bytes;
using fixtures::Ef2Effect;
using fixtures::Ef2Entry;
using fixtures::Ef2Spec;

// Entry fields.
inline void Put8(Ef2Entry& e, std::size_t at, std::uint8_t v)
{
    e.fields[at] = v;
}
inline void Put16(Ef2Entry& e, std::size_t at, std::uint16_t v)
{
    fixtures::SetLE(e.fields, at, v, 2);
}
inline void Put32(Ef2Entry& e, std::size_t at, std::uint32_t v)
{
    fixtures::SetLE32(e.fields, at, v);
}
inline void PutF(Ef2Entry& e, std::size_t at, float v)
{
    fixtures::SetF32(e.fields, at, v);
}
// Particle record fields (offsets from the record).
inline void Param32(Ef2Entry& e, std::size_t at, std::uint32_t v)
{
    fixtures::SetLE32(e.particle.record, at, v);
}
inline void ParamF(Ef2Entry& e, std::size_t at, float v)
{
    fixtures::SetF32(e.particle.record, at, v);
}
inline void Param8(Ef2Entry& e, std::size_t at, std::uint8_t v)
{
    e.particle.record[at] = v;
}
inline void Param16(Ef2Entry& e, std::size_t at, std::uint16_t v)
{
    fixtures::SetLE(e.particle.record, at, v, 2);
}

// The particle record's word block: WK0-WK7 16-bit, WK8-WK15 bytes.
inline void SetParticleWords(Ef2Entry& e, const std::vector<std::int16_t>& words)
{
    Bytes w(Ef2::kWordsSize, 0);
    for (std::size_t i = 0; i < words.size() && i < 16; ++i) {
        if (i < 8)
            fixtures::SetLE(w, 2 * i, static_cast<std::uint16_t>(words[i]), 2);
        else
            w[0x10 + i - 8] = static_cast<std::uint8_t>(words[i]);
    }
    e.particle.words = w;
}

// The particle record's vector block (Vec0 x, y, z, Vec1 x ...).
inline void SetParticleVectors(Ef2Entry& e, const std::vector<float>& vectors)
{
    Bytes v(Ef2::kVectorsSize, 0);
    for (std::size_t k = 0; k < vectors.size() && 4 * k + 4 <= v.size(); ++k)
        fixtures::SetF32(v, 4 * k, vectors[k]);
    e.particle.vectors = v;
}

// A runnable entry: particles of `type`, its emitter made at root frame
// `start`, time scale 1, variant 255, part number 224 (no bone).
inline Ef2Entry Entry(std::uint16_t type = 0, std::uint16_t start = 0)
{
    Ef2Entry e;
    Put16(e, 0x000, type);
    Put8(e, 0x00d, 224);
    Put8(e, 0x010, 255);
    Put16(e, 0x1c0, start);
    PutF(e, 0x1e8, 1.0f);
    return e;
}

inline Ef2Effect Effect(std::uint32_t key, std::vector<Ef2Entry> entries)
{
    return Ef2Effect{key, std::move(entries)};
}

// An entry whose emitter lives `emitterLife` updates, emitting `count`
// particles of `life` frames at every update.
inline Ef2Entry Emitting(std::uint16_t start, std::uint8_t count, std::uint16_t emitterLife, std::uint16_t life)
{
    Ef2Entry e = Entry(0, start);
    Put8(e, 0x1bc, count);
    Put16(e, 0x1c2, emitterLife);
    Put16(e, 0x002, life);
    return e;
}

// A clock of its own that runs at the scale.
// The same bits in each component (any NaN matches any NaN).
inline bool SameBits(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    const float x[3] = {a.x, a.y, a.z}, y[3] = {b.x, b.y, b.z};
    for (int k = 0; k < 3; ++k)
        if (std::memcmp(&x[k], &y[k], sizeof x[k]) != 0 && !(std::isnan(x[k]) && std::isnan(y[k])))
            return false;
    return true;
}

inline void BindClock(TimeScaleHandle& clock, float scale)
{
    clock.SetChannel(TimeScaleNode::kNoChannel);
    ASSERT_NE(clock.GetNode(), nullptr);
    clock.GetNode()->scale = scale;
    ASSERT_EQ(clock.GetScale(), scale);
}

// The effect system over its own heap, for one test.
class cEffectSystem {
public:
    cEffectSystem()
    {
        // A fixture that already runs the texture table (a model test)
        // keeps it: starting it again would drop the fixture's textures.
        ownsTextures_ = TextureBankTable::GetHeap() == nullptr;
        ready_ = heap_.Create(96 << 20) == 1 && (!ownsTextures_ || TextureBankTable::Startup(&heap_));
        EspManager::Init(&heap_);
    }
    ~cEffectSystem()
    {
        EspManager::Shutdown();
        if (ownsTextures_)
            TextureBankTable::ReleaseAll();
        heap_.Destroy();
    }
    bool Ready() const { return ready_ && EspManager::EffectHeap() != nullptr; }

    // Registers the block under the owner; the block lives as long as this.
    // A spec without textures gets texture 0, which particles draw with by
    // default.
    const Bytes& Register(std::uint32_t owner, const char* name, const Ef2Spec& spec)
    {
        blocks_.push_back(std::make_unique<Bytes>(fixtures::BuildEf2(WithTexture(spec))));
        EspManager::RegisterBank(owner, name, blocks_.back()->data(), blocks_.back()->size());
        return *blocks_.back();
    }

    // One frame of the effects: update, then reclaim (on this thread).
    static void Frame()
    {
        EspManager::Update();
        EspManager::Reclaim();
    }

    // The listed instances (alive or not) that pass the test, in creation
    // order.
    static std::vector<EspInstance*> Listed(const std::function<bool(const EspInstance&)>& test = nullptr)
    {
        std::vector<EspInstance*> out;
        const EspInstanceList& list = EspManager::Instances().CreationOrder();
        for (const EspInstanceList::Node* n = list.First(); n != nullptr && n != list.End(); n = n->next)
            if (!test || test(*n->instance))
                out.push_back(n->instance);
        return out;
    }
    static int CountType(std::uint16_t type, bool aliveOnly = true)
    {
        return static_cast<int>(
            Listed([=](const EspInstance& i) { return i.typeId == type && (!aliveOnly || i.IsAlive()); }).size());
    }
    // The alive instances of the key owner (roots 100, emitters 101-102,
    // particles the rest).
    static int CountOf(const void* keyOwner, bool (*kind)(std::uint16_t) = nullptr)
    {
        const auto owner = reinterpret_cast<std::uintptr_t>(keyOwner);
        return static_cast<int>(Listed([=](const EspInstance& i) {
                                    return i.IsAlive() && i.keyOwner == owner && (kind == nullptr || kind(i.typeId));
                                }).size());
    }
    static bool IsParticle(std::uint16_t type) { return type < 100; }
    static bool IsEmitter(std::uint16_t type) { return type == 101 || type == 102; }

    // The blocks registered so far, oldest first.
    const std::vector<std::unique_ptr<Bytes>>& Blocks() const { return blocks_; }

    static Ef2Spec WithTexture(Ef2Spec spec)
    {
        if (spec.textures.empty())
            spec.textures.push_back({0, fixtures::PlaceholderWtb()});
        return spec;
    }

private:
    Hw::cHeapSystem heap_;
    bool ready_ = false;
    bool ownsTextures_ = false;
    std::vector<std::unique_ptr<Bytes>> blocks_;
};

} // namespace esp_test
