#include "esp/EspCallEffect.h"

#include <atomic>

namespace EspManager {

namespace {
std::atomic<int> gCalls{0};
cEffectCall gLast{};
std::atomic<int> gMatrixCalls{0};
cEffectMatrixCall gLastMatrix{};
} // namespace

void* CallEffect(int owner, int effect, const void* timeScale, const void* keyOwner, int key, int variant,
                 int subVariant, int seed, float scale, const void* parent, const D3DXVECTOR4* position,
                 const D3DXMATRIX* rotation, const void* attach)
{
    gLast = {owner, effect, timeScale, keyOwner, key, variant, subVariant, seed, scale, parent, position, rotation,
             attach};
    ++gCalls;
    return nullptr;
}

void* CallEffectMatrix(EspHandle* handle, int owner, int effect, const void* timeScale, const void* parent,
                       const D3DXMATRIX* matrix, const float*, int key, const void* keyOwner, unsigned flags,
                       int variant, int seed, const void* follow, int subVariant, float scale)
{
    D3DXMATRIX m;
    D3DXMatrixIdentity(&m);
    gLastMatrix = {handle, owner, effect, timeScale, parent, matrix != nullptr ? *matrix : m, key, keyOwner, flags,
                   variant, seed, follow, subVariant, scale};
    ++gMatrixCalls;
    return nullptr;
}

int EffectMatrixCallCount() { return gMatrixCalls.load(); }

const cEffectMatrixCall& LastEffectMatrixCall() { return gLastMatrix; }

int EffectCallCount() { return gCalls.load(); }

const cEffectCall& LastEffectCall() { return gLast; }

} // namespace EspManager
