/*
 * Keeps the directional lights in a fixed array and hands them out by const reference. The setters
 * ignore a slot outside the array, while Get answers it with a default light whose flags are 0, so
 * callers need no range check.
 */
#include "render/LightSet.h"

#include "hw/math/HwMatrix.h"

namespace LightSet {
namespace {

cDirectional gSlots[kSlots];
cDirectional gNone;

bool Valid(int slot)
{
    return slot >= 0 && slot < kSlots;
}

} // namespace

void SetDirectional(const D3DXVECTOR3& position, const D3DXVECTOR3& angles, const D3DXVECTOR4& colour, int slot,
                    float intensity)
{
    if (!Valid(slot))
        return;
    cDirectional& d = gSlots[slot];
    d.direction = TurnByEuler(D3DXVECTOR3(0.0f, 0.0f, 1.0f), angles, EULER_ZYX);
    d.position = position;
    d.colour = colour;
    d.intensity = intensity;
    d.flags |= kOn;
}

void SetOn(int slot, bool on)
{
    // Touches the kOn bit alone: other flag bits, colour and direction survive switching off and
    // on.
    if (Valid(slot))
        gSlots[slot].flags = on ? gSlots[slot].flags | kOn : gSlots[slot].flags & ~kOn;
}

void SetColour(int slot, const D3DXVECTOR4& colour)
{
    if (Valid(slot))
        gSlots[slot].colour = colour;
}

void Refresh() {}

const cDirectional& Get(int slot)
{
    return Valid(slot) ? gSlots[slot] : gNone;
}

void Reset()
{
    for (cDirectional& d : gSlots)
        d = cDirectional{};
}

} // namespace LightSet
