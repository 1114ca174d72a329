/*
 * Keeps a fixed table of keyed preset lists and the four vectors last applied. Register stores
 * only the caller's pointer, Apply copies one preset into the slots, and Reset empties both.
 */
#include "scene/AreaPreset.h"

#include "hw/debug/HwDebug.h"

namespace AreaPreset {

namespace {

struct cEntry {
    int key = 0;
    const cPreset* presets = nullptr;
    std::size_t count = 0;
};
constexpr int kEntries = 16;
cEntry gEntries[kEntries];
D3DXVECTOR4 gSlots[kSlotCount];

cEntry* Find(int key)
{
    // A null presets pointer marks a free entry, so key 0 can be registered like any other.
    for (cEntry& e : gEntries)
        if (e.presets != nullptr && e.key == key)
            return &e;
    return nullptr;
}

} // namespace

void Register(int key, const cPreset* presets, std::size_t count)
{
    cEntry* e = Find(key);
    if (e == nullptr)
        for (cEntry& free : gEntries)
            if (free.presets == nullptr) {
                e = &free;
                break;
            }
    // With all 16 entries taken a new key is dropped without a message, while a key already
    // present is still replaced or removed.
    if (e == nullptr)
        return;
    *e = presets != nullptr ? cEntry{key, presets, count} : cEntry{};
}

int Apply(int key, int n)
{
    const cEntry* e = Find(key);
    if (e == nullptr || n < 0 || static_cast<std::size_t>(n) >= e->count) {
        HwDebugPrint("[AreaPreset] key %d: no preset %d\n", key, n);
        return 0;
    }
    for (int i = 0; i < kSlotCount; ++i)
        gSlots[i] = e->presets[n].vectors[i];
    return 1;
}

const D3DXVECTOR4* Slots()
{
    return gSlots;
}

void Reset()
{
    for (cEntry& e : gEntries)
        e = cEntry{};
    for (D3DXVECTOR4& s : gSlots)
        s = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

} // namespace AreaPreset
