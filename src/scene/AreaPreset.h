#pragma once
// The area presets: per key, a few presets of four vectors that a room
// hands to the model shaders' global constant slots 7 to 10. Least form:
// entries registered by their owner (no area data names them yet) and the
// slots kept here for the shaders to take.

#include "platform/math/D3DXMath.h"

#include <cstddef>

namespace AreaPreset {

constexpr int kFirstSlot = 7;
constexpr int kSlotCount = 4;

struct cPreset {
    D3DXVECTOR4 vectors[kSlotCount];
};

// The presets of the key (the caller keeps them alive); null removes it.
void Register(int key, const cPreset* presets, std::size_t count);
// Preset n of the key's entry into the slots: 1, or 0 (slots kept) when
// the key or the preset is missing.
int Apply(int key, int n);
// Slots 7 to 10 as last applied.
const D3DXVECTOR4* Slots();
void Reset();

} // namespace AreaPreset
