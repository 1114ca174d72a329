// Room effect trigger data ("ssd"): any bytes handed to a room whose effect
// block has switches 0-63 wired to effects; when accepted, sixty frames of
// the switch evaluation run with the eye and the player at points of the
// input and along a path, in and out of slow motion and the effect flag,
// with the effects the switches start updated and reclaimed. Every record
// and volume the reader hands out lies inside the input.

#include "InputPoint.h"
#include "Inside.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspManager.h"
#include "esp/EspRuntime.h"
#include "esp/RoomEffectSet.h"
#include "esp/SsdTriggers.h"
#include "fixtures/Ef2Writer.h"
#include "hw/memory/HwHeapOs.h"
#include "obj/SlowMotionManager.h"

#include <vector>

namespace {

constexpr int kRoom = 0x12;
constexpr int kFrames = 60;
constexpr int kEntries = 8;

// Switch entry j (j = 0..7) starts effect 256 + j for the switches s with
// s % 8 == j; each effect spawns a few short-lived particles.
fixtures::Bytes RoomBlock()
{
    fixtures::Ef2Spec spec;
    for (std::uint32_t j = 0; j < kEntries; ++j) {
        fixtures::Ef2Switch sw{j, {0, 0}};
        for (int s = static_cast<int>(j); s < RoomEffectSet::kSwitches; s += kEntries)
            sw.masks[s / 32] |= 0x80000000u >> (s % 32);
        spec.switches.push_back(sw);
        fixtures::Ef2Entry e;
        fixtures::SetLE(e.fields, 0x002, 3 + j, 2);        // particle life
        e.fields[0x00d] = 224;                             // no bone
        e.fields[0x010] = 255;                             // any variant
        e.fields[0x1bc] = 1 + j % 3;                       // count
        fixtures::SetLE(e.fields, 0x1c2, 2 + j % 4, 2);    // emitter life
        fixtures::SetF32(e.fields, 0x1e8, 1.0f);           // time scale
        if (j % 2 == 1)
            fixtures::SetLE32(e.particle.record, 0, 0x8000); // persistent
        spec.effects2.push_back({j, {e}});
    }
    return fixtures::BuildEf2(spec);
}

struct cStartup {
    Hw::cHeapSystem heap;
    fixtures::Bytes block = RoomBlock();
    cStartup()
    {
        heap.Create(64 << 20);
        EspManager::Init(&heap);
        EspManager::RegisterRoomBank(kRoom, block.data(), block.size());
        RoomEffectSet::Register(kRoom, block.data(), block.size());
        if (RoomEffectSet::SlotOf(kRoom) < 0 || EspManager::EffectHeap() == nullptr)
            std::abort();
    }
    ~cStartup()
    {
        EspManager::Shutdown();
        heap.Destroy();
    }
};

void CheckReader(const std::vector<std::uint8_t>& ssd)
{
    const SsdTriggers t(ssd.data(), ssd.size());
    for (int i = 0; i < t.Count(); ++i) {
        const SsdTriggers::Record r = t.At(i);
        std::size_t size = 0;
        if (const std::uint8_t* volume = t.Volume(r, &size)) {
            fuzzcheck::Inside(ssd.data(), ssd.size(), volume, size);
            if (size == 0)
                std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static cStartup startup;
    if (size > (1u << 16))
        return 0;
    // An exact copy, so a read past the data is past the allocation.
    const std::vector<std::uint8_t> ssd(data, data + size);
    const void* at = ssd.empty() ? nullptr : ssd.data();
    CheckReader(ssd);
    RoomEffectSet::RegisterTriggers(kRoom, at, ssd.size());
    const SsdTriggers t(at, ssd.size());
    const D3DXVECTOR3 first = t.Count() > 0 ? fuzzinput::PointAt(ssd.data(), ssd.size(), t.At(0).volumeAt + 16)
                                            : D3DXVECTOR3(0, 0, 0);
    const D3DXVECTOR3 last = fuzzinput::PointAt(ssd.data(), ssd.size(), size >= 12 ? size - 12 : 0);
    for (int f = 0; f < kFrames; ++f) {
        const float u = static_cast<float>(f) / (kFrames - 1);
        const D3DXVECTOR3 path = first + (last - first) * u;
        const D3DXVECTOR3 eye = f % 3 == 0 ? first : path;
        const D3DXVECTOR3 player = f % 4 == 0 ? last : path;
        SlowMotionManager::primaryRunning = (f / 7) % 2;
        EspManager::EffectFlags() = (f / 5) % 2 != 0 ? EspManager::EffectFlag(0) : 0u;
        RoomEffectSet::Evaluate(eye, player);
        EspManager::Instances().Update();
        EspManager::Reclaim();
    }
    // Every switch off again and every effect gone, for the next input.
    RoomEffectSet::ReleaseTriggers(kRoom);
    SlowMotionManager::primaryRunning = 0;
    EspManager::EffectFlags() = 0;
    RoomEffectSet::Evaluate(D3DXVECTOR3(0, 0, 0), D3DXVECTOR3(0, 0, 0));
    EspManager::KillAll();
    EspManager::Reclaim();
    if (EspManager::Instances().Count() != 0)
        std::abort();
    return 0;
}
