/*
 * Keeps two pointers to light records and writes their slot form into a model's two light slots.
 * SelectForModel ignores its query, and an unset pointer falls back to the shared default light.
 */
#include "obj/light/LightList.h"

#include <atomic>
#include <cstring>

namespace LightList {
namespace {

std::atomic<const LightRecord*> gPair[2] = {nullptr, nullptr};
LightRecord gDefault;
const D3DXVECTOR4 kGlobalOffset(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

// Stores the pointers, not copies, so the records must stay alive for as long as they are the
// pair.
void SetPair(const LightRecord* first, const LightRecord* second)
{
    gPair[0].store(first, std::memory_order_release);
    gPair[1].store(second, std::memory_order_release);
}

LightRecord& DefaultLight()
{
    return gDefault;
}

void CopyToSlot(const LightRecord& light, float* slot)
{
    // Clearing first leaves floats 0..3 and 13..15 at 0.
    std::memset(slot, 0, 16 * sizeof(float));
    std::memcpy(&slot[4], &light.position, sizeof(float) * 4);
    const D3DXVECTOR4 colour = light.colour + kGlobalOffset;
    std::memcpy(&slot[8], &colour, sizeof(float) * 4);
    slot[12] = light.range;
}

int SelectForModel(const cLightQuery&, cLightPair* slots)
{
    if (slots == nullptr)
        return 0;
    for (int i = 0; i < 2; ++i) {
        const LightRecord* light = gPair[i].load(std::memory_order_acquire);
        CopyToSlot(light != nullptr ? *light : gDefault, slots->light[i].v);
    }
    return 2;
}

} // namespace LightList
