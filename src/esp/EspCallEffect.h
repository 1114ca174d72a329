#pragma once
// Starting an effect, as object code asks for it. Stand-in: there are no
// effect instances yet, so a call starts nothing and answers null; the last
// call is kept so that callers can be checked.

#include "platform/math/D3DXMath.h"

class EspHandle;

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

// The same at a full matrix (null: the identity), through a handle.
struct cEffectMatrixCall {
    const EspHandle* handle;
    int owner;
    int effect;
    const void* timeScale;
    const void* parent;
    D3DXMATRIX matrix;
    int key;
    const void* keyOwner;
    unsigned flags;
    int variant;
    int seed;
    const void* follow;
    int subVariant;
    float scale;
};
void* CallEffectMatrix(EspHandle* handle, int owner, int effect, const void* timeScale, const void* parent,
                       const D3DXMATRIX* matrix, const float* rotation, int key, const void* keyOwner, unsigned flags,
                       int variant, int seed, const void* follow, int subVariant, float scale);
int EffectMatrixCallCount();
const cEffectMatrixCall& LastEffectMatrixCall();

} // namespace EspManager
