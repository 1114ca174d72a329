#pragma once
// Starting an effect, as object code asks for it. Stand-in: there are no
// effect instances yet, so a call starts nothing and answers null; the last
// call is kept so that callers can be checked.

#include "platform/math/D3DXMath.h"

namespace EspManager {

struct cEffectCall {
    int owner;
    int effect;
    const void* timeScale;
    const void* keyOwner;
    int key;
    int variant;
    int subVariant;
    int seed;
    float scale;
    const void* parent;
    const D3DXVECTOR4* position;
    const D3DXMATRIX* rotation;
    const void* attach;
};

// The room effect bank's owner id: 0xF000 + room for rooms below 4096, else 0.
constexpr int RoomEffectOwner(int room)
{
    return static_cast<unsigned>(room) < 4096u ? 0xF000 + room : 0;
}

void* CallEffect(int owner, int effect, const void* timeScale, const void* keyOwner, int key, int variant,
                 int subVariant, int seed, float scale, const void* parent, const D3DXVECTOR4* position,
                 const D3DXMATRIX* rotation, const void* attach);
int EffectCallCount();
const cEffectCall& LastEffectCall();

} // namespace EspManager
