#include "esp/EspCallEffect.h"

#include <atomic>

namespace EspManager {

namespace {
std::atomic<int> gCalls{0};
cEffectCall gLast{};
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

int EffectCallCount() { return gCalls.load(); }

const cEffectCall& LastEffectCall() { return gLast; }

} // namespace EspManager
