#pragma once
// The scene's four global directional lights as the model shaders will read
// them: an on flag (bit 31 of the flag word), a colour, a direction and an
// intensity each. The light list sets them every frame. Least form: the set
// is kept here; nothing draws with it yet.

#include "platform/math/D3DXMath.h"

#include <cstdint>

namespace LightSet {

constexpr int kSlots = 4;
constexpr std::uint32_t kOn = 0x80000000u;

struct cDirectional {
    std::uint32_t flags = 0;
    D3DXVECTOR4 colour{1.0f, 1.0f, 1.0f, 1.0f};
    D3DXVECTOR3 direction{0.0f, 0.0f, 1.0f};
    D3DXVECTOR3 position{0.0f, 0.0f, 0.0f};
    float intensity = 0.0f;
};

// Slot 0-3 on, from a direction given as Euler angles (order 5) turning
// (0, 0, 1); other slots are ignored.
void SetDirectional(const D3DXVECTOR3& position, const D3DXVECTOR3& angles, const D3DXVECTOR4& colour, int slot,
                    float intensity);
void SetOn(int slot, bool on);
void SetColour(int slot, const D3DXVECTOR4& colour);
// Recomputes the set after its lights were switched.
void Refresh();
const cDirectional& Get(int slot);
// Every slot off, colour white.
void Reset();

} // namespace LightSet
