#pragma once
// The scene's light list as the model draw reads it. Stand-in: no room or
// cut-scene lights yet; a settable pair of lights, else the default light,
// fills every model's two slots.

#include "platform/math/D3DXMath.h"
#include "render/shader/cMeshSnapshot.h"

#include <cstddef>
#include <cstdint>

// One light. The first sixteen floats are what a model's light slot copies
// (position at 4..6, colour at 8..10, range at 12).
struct LightRecord {
    static constexpr std::uint32_t kInUse = 0x1;
    std::uint32_t flags = 0;
    std::int32_t key = 0xFFFF;
    std::uint32_t priority = 0;
    std::uint32_t groupBits = 0;
    D3DXVECTOR4 position{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 colour{0.0f, 0.0f, 0.0f, 0.0f};
    float range = 1.0f;
    std::int32_t owner = -1;
    std::int32_t type = 0;
    float spare = 0.0f;
};
static_assert(offsetof(LightRecord, position) == 4 * sizeof(float) &&
              offsetof(LightRecord, colour) == 8 * sizeof(float) && offsetof(LightRecord, range) == 12 * sizeof(float));

// What a model's selection reads of the model.
struct cLightQuery {
    D3DXVECTOR3 centre{0.0f, 0.0f, 0.0f};
    float radius = 0.0f;
    std::uint32_t mask = 0;
    std::int32_t lightSource = 0;
};

namespace LightList {

// The lights every model takes while no room lights exist; null clears.
void SetPair(const LightRecord* first, const LightRecord* second);
// Reset to the initial values of a light record.
LightRecord& DefaultLight();
// Fills both slots (the pair's lights where set, else the default light)
// and answers the count of slots filled, always 2.
int SelectForModel(const cLightQuery& model, cLightPair* slots);
// The slot form of a record: its first sixteen floats, colour plus the
// global offset (0, 0, 0, 1).
void CopyToSlot(const LightRecord& light, float* slot);

} // namespace LightList
